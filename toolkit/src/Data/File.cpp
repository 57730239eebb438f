#include "Data/File.h"
#include "Core/LumoraLogging_p.h"

#include "Data/WholeFile_p.h"

#include <QDebug>

namespace kivui {

QString File::ReadAll(const QString& path)
{
    QByteArray data;
    QString error;
    // Regular files of a sane size only: a link to a device would be read for ever.
    if (!WholeFile::read(path, &data, &error)) {
        qCDebug(lcData).noquote() << QStringLiteral("Unable to open %1: %2").arg(path, error);
        return QString();
    }
    // An editor's UTF-8 byte-order mark would read as three stray characters.
    const int start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const int zero = data.indexOf('\0', start);
    return QString::fromLatin1(data.constData() + start, (zero < 0 ? data.size() : zero) - start);
}

QString File::ReadAll(const QStringList& names, const QString& folder)
{
    // "" + "/" would silently read from the file-system root.
    if (folder.isEmpty()) {
        qCWarning(lcData) << "no folder given for" << names;
        return QString();
    }
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QString content;
    for (const QString& name : names)
        content += ReadAll(prefix + name);
    return content;
}

} // namespace kivui
