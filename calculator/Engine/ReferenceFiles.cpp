#include "Engine/ReferenceFiles.h"

#include "Data/WholeFile.h"
#include "StovixLogging.h"
#include "Tessel/TesselGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace KIV_SVX {
namespace {

QString& dataFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

bool FileStamp::operator==(const FileStamp& other) const
{
    return size == other.size && modified == other.modified && changed == other.changed && device == other.device
        && inode == other.inode;
}

bool ReadFileStamp(const QString& path, FileStamp& stamp)
{
#if defined(Q_OS_UNIX)
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
#if defined(Q_OS_DARWIN)
    const timespec& modified = status.st_mtimespec;
    const timespec& changed = status.st_ctimespec;
#else
    const timespec& modified = status.st_mtim;
    const timespec& changed = status.st_ctim;
#endif
    stamp.size = status.st_size;
    stamp.modified = qint64(modified.tv_sec) * 1000000000 + modified.tv_nsec;
    stamp.changed = qint64(changed.tv_sec) * 1000000000 + changed.tv_nsec;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
    stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch();
#endif
    return true;
}

QString DataFolder()
{
    const QString& folder = dataFolderOverride();
    return folder.isEmpty() ? Tessel::GetTargetPath() : folder;
}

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

void WarnAboutFile(const QString& path, const QString& warning)
{
    // By path and warning: the same file may have more than one thing wrong.
    static QHash<QString, FileStamp> said;
    FileStamp stamp; // stays the default for a file that is missing or no regular file
    ReadFileStamp(path, stamp);
    const QString key = path + QLatin1Char('\n') + warning;
    const auto known = said.constFind(key);
    if (known != said.constEnd() && *known == stamp)
        return;
    said.insert(key, stamp);
    qCWarning(lcStovixEngine).noquote() << warning;
}

QFileInfoList TableFiles(const QString& folderPath)
{
    // Whatever else stands in the folder under a table's name (a folder, a
    // FIFO, a link to a device) is no table.
    QFileInfoList files;
    const QFileInfoList entries
        = QDir(folderPath).entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isFile())
            files.append(entry);
        else
            WarnAboutFile(
                entry.filePath(), entry.filePath() + QStringLiteral(" is no regular file: no table read from it"));
    }
    return files;
}

bool ReadText(const QString& path, QString& text)
{
    QString error;
    if (ReadText(path, text, kivui::WholeFile::DefaultReadLimit, &error))
        return true;
    WarnAboutFile(path, QStringLiteral("cannot read %1 - %2").arg(path, error));
    return false;
}

bool ReadText(const QString& path, QString& text, qint64 limit, QString* error)
{
    QByteArray data;
    if (!kivui::WholeFile::read(path, &data, error, limit, QIODevice::Text))
        return false;
    text = QString::fromUtf8(data.constData(), data.size());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

QString NotUtf8Table(const QString& path)
{
    return QStringLiteral("%1 is not UTF-8 text: no usable bitrate table").arg(path);
}

bool IsUtf8Text(const QString& text)
{
    return !text.contains(QChar::ReplacementCharacter) && !text.contains(QChar(0));
}

bool WriteFileWhole(const QString& path, const QByteArray& data)
{
    QString error;
    if (kivui::WholeFile::write(path, data, &error) != kivui::WholeFile::Written) {
        qCWarning(lcStovixEngine).noquote() << "cannot write" << path << "-" << error;
        return false;
    }
    return true;
}

bool ParseBitrate(const QStringRef& field, int& kbps)
{
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    if (!ok || value < 0 || value > MaxBitrate)
        return false;
    kbps = value;
    return true;
}

bool ParseBitrate(const QString& field, int& kbps)
{
    return ParseBitrate(QStringRef(&field), kbps);
}

QStringRef PictureFileName(const QStringRef& path)
{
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
