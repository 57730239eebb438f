#include "Data/File.h"
#include "Core/LumoraLogging.h"

#include <QDebug>
#include <QFile>

namespace kivui {

QString File::ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcData).noquote() << QStringLiteral("Unable to open %1: %2").arg(path, file.errorString());
        return QString();
    }
    const QByteArray data = file.readAll();
    const int zero = data.indexOf('\0');
    return QString::fromLatin1(data.constData(), zero < 0 ? data.size() : zero);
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
