/*
 * Finds where the engine's reference files live and reads them as text. A function-local static
 * holds a folder override. While it is empty, DataFolder and DataFilePath fall back to the Tessel
 * program-folder helpers. SetDataFolder stores a non-empty folder with a trailing "/", so
 * DataFilePath can simply append a name.
 */
#include "engine/ReferenceFiles.h"

#include "Tessel/TesselGlobals.h"

#include <QDir>
#include <QFile>

Q_LOGGING_CATEGORY(lcStovixEngine, "stovix.engine")

namespace KIV_SVX {
namespace {

QString& dataFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString DataFolder()
{
    const QString& folder = dataFolderOverride();
    return folder.isEmpty() ? Tessel::GetTargetPath() : folder;
}

// For example, "/tmp/data" is stored as "/tmp/data/", so DataFilePath("Scene.csv") gives
// "/tmp/data/Scene.csv".
void SetDataFolder(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        dataFolderOverride() = folder;
    else
        dataFolderOverride() = folder + QLatin1Char('/');
}

QString DataFilePath(const QString& name)
{
    if (dataFolderOverride().isEmpty())
        return Tessel::GetTargetPathFile(name);
    return dataFolderOverride() + name;
}

QFileInfoList TableFiles(const QString& folderPath)
{
    return QDir(folderPath).entryInfoList(QDir::Files, QDir::Name);
}

bool ReadText(const QString& path, QString& text)
{
    QFile file(path);
    // QIODevice::Text turns "\r\n" into "\n" while reading.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcStovixEngine).noquote() << "cannot read" << path << "-" << file.errorString();
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    // A leading U+FEFF would otherwise stick to the first field of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

bool ReadTextLines(const QString& path, QStringList& lines)
{
    QString text;
    if (!ReadText(path, text))
        return false;
    // Dropping one final "\n" means "a\nb\n" gives ["a", "b"] with no trailing empty line, while
    // "a\n\nb" keeps its empty middle line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return true;
}

QStringRef PictureFileName(const QStringRef& path)
{
    // lastIndexOf gives -1 when neither separator occurs, so mid(0) keeps the whole path.
    const int separator = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QStringRef name = path.mid(separator + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringRef();
    return name;
}

QString PictureFileName(const QString& path)
{
    return PictureFileName(QStringRef(&path)).toString();
}

} // namespace KIV_SVX
