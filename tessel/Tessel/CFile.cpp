#include "Tessel/CFile.h"

#include "Data/WholeFile_p.h"

#include <QLoggingCategory>

namespace Tessel {
namespace {

// The only place the layer reports anything; debug off like every category.
Q_LOGGING_CATEGORY(lcTessel, "stovix.tessel", QtInfoMsg)

bool readText(const QString& path, QString& text)
{
    QByteArray data;
    QString error;
    if (!kivui::WholeFile::read(path, &data, &error, kivui::WholeFile::DefaultReadLimit, QIODevice::Text)) {
        qCWarning(lcTessel).noquote() << "cannot read" << path << "-" << error;
        return false;
    }
    text = QString::fromUtf8(data);
    // Editors on other systems begin a UTF-8 file with a byte-order mark.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

} // namespace

QString CFile::ReadAll(const QStringList& fileNames, const QString& folder)
{
    QString joined;
    for (const QString& name : fileNames) {
        QString text;
        if (!readText(folder + name, text))
            continue;
        joined += text;
        if (!text.endsWith(QLatin1Char('\n')))
            joined += QLatin1Char('\n');
    }
    return joined;
}

QString CFile::ReadAll(const QString& path)
{
    QString text;
    readText(path, text);
    return text;
}

} // namespace Tessel
