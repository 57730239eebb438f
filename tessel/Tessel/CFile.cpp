#include "Tessel/CFile.h"

#include <QFile>
#include <QLoggingCategory>

namespace Tessel {
namespace {

// The only place the layer reports anything; debug off like every category.
Q_LOGGING_CATEGORY(lcTessel, "stovix.tessel", QtInfoMsg)

bool readText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcTessel).noquote() << "cannot read" << path << "-" << file.errorString();
        return false;
    }
    text = QString::fromUtf8(file.readAll());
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
