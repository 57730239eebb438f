/*
 * Finds and reads the reference files: the data folder, with an override, and the paths within it.
 * It checks the state of a folder, lists the table files whose names are allowed, and reads whole
 * files as bytes, decoding them by their byte-order mark and falling back to UTF-8. Warnings about
 * a file are kept apart by path and text, and are logged again only after the file's stamp
 * changes. Small parsers for bitrate fields, frame-rate headers and picture file names are shared
 * by the readers of the tables.
 */
#include "Engine/ReferenceFiles.h"

#include "Data/WholeFile_p.h"
#include "StovixLogging.h"
#include "Tessel/TesselGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextCodec>

#include <cmath>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#endif

namespace KIV_SVX {
namespace {

QString& dataFolderOverride()
{
    // Set by SetDataFolder; while empty, paths come from Tessel's target path.
    static QString folder;
    return folder;
}

} // namespace

bool FileStamp::operator==(const FileStamp& other) const
{
    // ReadFileStamp fills device and inode only on Unix; elsewhere both keep what the stamp
    // already held.
    return size == other.size && modified == other.modified && changed == other.changed && device == other.device
        && inode == other.inode;
}

bool ReadFileStamp(const QString& path, FileStamp& stamp)
{
#if defined(Q_OS_UNIX)
    struct stat status;
    // stat() follows links, so the stamp is the target's; a folder or a device fails S_ISREG.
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
    // Nanoseconds: 1 s plus 500 ns gives 1000000500. The non-Unix branch stores milliseconds, and
    // stamps are only compared with stamps from the same build.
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
    // The override always ends in "/", so DataFilePath can append a name: "/data" becomes
    // "/data/". An empty folder removes the override.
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
    // The "\n" joins path and warning into one key.
    const QString key = path + QLatin1Char('\n') + warning;
    const auto known = said.constFind(key);
    // A warning is logged once while the file's stamp stays the same, and again once the file's
    // size, times or identity change; a missing file keeps the default stamp and is warned about
    // once.
    if (known != said.constEnd() && *known == stamp)
        return;
    said.insert(key, stamp);
    qCWarning(lcStovixEngine).noquote() << warning;
}

QStringList TableFileNames(const QString& folderName)
{
    // The program offers these encodings; a copy or a backup of a table
    // beside them must not replace one of them.
    if (folderName == QLatin1String("IPCBitrate"))
        return { QStringLiteral("H.264.csv"), QStringLiteral("H.265.csv"), QStringLiteral("Quorra.csv"),
            QStringLiteral("Vellim.csv") };
    if (folderName == QLatin1String("DVRBitrate"))
        return { QStringLiteral("H.264.csv"), QStringLiteral("H.265.csv") };
    // For any other folder no name is allowed, so TableFiles passes over each of its entries.
    return QStringList();
}

QString UnusableTable::encoding() const
{
    // completeBaseName keeps everything before the last dot: "H.264.csv" gives "H.264".
    return QFileInfo(fileName).completeBaseName();
}

QString UnusableTable::relativePath() const
{
    return folderName + QLatin1Char('/') + fileName;
}

QString UnusableTable::culprit() const
{
    // A folder fault points to the folder, any other reason to the table file.
    return reason == FolderUnread || reason == NoFolder ? folderName : relativePath();
}

UnusableTable::Reason UnreadTableReason(const QString& folderName, const QString& fileName)
{
    // The folder is checked first: a missing folder makes every table in it Missing.
    switch (ReadFolderState(DataFilePath(folderName))) {
    case FolderState::Readable:
        break;
    case FolderState::Missing:
        return UnusableTable::Missing;
    case FolderState::NotAFolder:
        return UnusableTable::NoFolder;
    case FolderState::Unreadable:
        return UnusableTable::FolderUnread;
    }
    // An entry of any kind under the table's name, even a link to nothing, counts as Unread rather
    // than Missing.
    return IsTaken(DataFilePath(folderName + QLatin1Char('/') + fileName)) ? UnusableTable::Unread
                                                                           : UnusableTable::Missing;
}

FolderState ReadFolderState(const QString& path, QString* error)
{
#if defined(Q_OS_UNIX)
    // Tried, not asked with access(): that answers for the real user, not for
    // the one whose rights the file system applies.
    const QByteArray native = QFile::encodeName(path);
    const auto failed = [error](int reason) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(reason));
    };
    struct stat status;
    // lstat succeeds on a link to nothing while stat then fails, so such a link reads as
    // Unreadable; only ENOENT from lstat means Missing.
    if (::lstat(native.constData(), &status) != 0) {
        const int reason = errno;
        failed(reason);
        return reason == ENOENT ? FolderState::Missing : FolderState::Unreadable;
    }
    if (::stat(native.constData(), &status) != 0) {
        failed(errno);
        return FolderState::Unreadable;
    }
    if (!S_ISDIR(status.st_mode))
        return FolderState::NotAFolder;
    // Opening the listing tests the right to read the folder.
    DIR* listing = ::opendir(native.constData());
    if (!listing) {
        failed(errno);
        return FolderState::Unreadable;
    }
    ::closedir(listing);
    // Listed names are of no use without the right to enter the folder.
    if (::stat((native + "/.").constData(), &status) != 0) {
        failed(errno);
        return FolderState::Unreadable;
    }
    return FolderState::Readable;
#else
    const QFileInfo info(path);
    // This mirrors the Unix branch: a link to nothing is Unreadable, not Missing.
    if (!info.exists() && !info.isSymLink())
        return FolderState::Missing;
    if (!info.exists())
        return FolderState::Unreadable;
    if (!info.isDir())
        return FolderState::NotAFolder;
    if (!info.isReadable() || !info.isExecutable())
        return FolderState::Unreadable;
    Q_UNUSED(error)
    return FolderState::Readable;
#endif
}

QFileInfoList TableFiles(const QString& folderPath, const QStringList& names)
{
    QString error;
    // A missing folder is passed over without a warning; the other states are logged.
    switch (ReadFolderState(folderPath, &error)) {
    case FolderState::Readable:
        break;
    case FolderState::Missing:
        return QFileInfoList();
    case FolderState::NotAFolder:
        WarnAboutFile(folderPath, folderPath + QStringLiteral(" is no folder: no table read from it"));
        return QFileInfoList();
    case FolderState::Unreadable:
        WarnAboutFile(
            folderPath, QStringLiteral("cannot read the folder %1 - %2: no table read from it").arg(folderPath, error));
        return QFileInfoList();
    }
    QFileInfoList files;
    // Hidden and system entries are listed too, so that a stray one is warned about rather than
    // silently ignored; sorting by name keeps the warnings in a stable order.
    const QFileInfoList entries
        = QDir(folderPath)
              .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Names match exactly and case-sensitively: "h.264.csv" is passed over.
        if (!names.contains(entry.fileName())) {
            WarnAboutFile(entry.filePath(),
                QStringLiteral("%1 is passed over: the tables of %2 are %3 only")
                    .arg(entry.filePath(), folderPath, names.join(QStringLiteral(", "))));
        } else if (!entry.isFile()) {
            // A folder, a FIFO or a link to a device under a table's name.
            WarnAboutFile(
                entry.filePath(), entry.filePath() + QStringLiteral(" is no regular file: no table read from it"));
        } else {
            files.append(entry);
        }
    }
    return files;
}

bool IsTaken(const QString& path)
{
#if defined(Q_OS_UNIX)
    struct stat status;
    // lstat does not follow links, so a link to nothing counts as taken.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
#else
    return QFileInfo(path).isSymLink() || QFileInfo::exists(path);
#endif
}

QString DecodeText(const QByteArray& data)
{
    // A byte-order mark selects UTF-8, UTF-16 or UTF-32; without one the text is read as UTF-8
    // (MIB 106). Bytes that do not decode become U+FFFD, which isText then rejects line by line.
    QTextCodec* codec = QTextCodec::codecForUtfText(data, QTextCodec::codecForMib(106));
    QTextCodec::ConverterState state;
    QString text = codec->toUnicode(data.constData(), data.size(), &state);
    // A file cut inside its last character (an odd byte of UTF-16): the codec
    // drops the bytes left over, which would shorten the last line unseen.
    if (state.remainingChars > 0)
        text += QChar(QChar::ReplacementCharacter);
    // A leading U+FEFF left by the decode would otherwise start the first field of the header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool ReadText(const QString& path, QString& text)
{
    QString error;
    // Reads with the default size limit and logs a failure through WarnAboutFile, so the same
    // failure on an unchanged file is logged once.
    if (ReadText(path, text, kivui::WholeFile::DefaultReadLimit, &error))
        return true;
    WarnAboutFile(path, QStringLiteral("cannot read %1 - %2").arg(path, error));
    return false;
}

bool ReadText(const QString& path, QString& text, qint64 limit, QString* error)
{
    // Read as bytes: the end-of-line translation of a text-mode read would
    // cut the bytes of UTF-16 text.
    QByteArray data;
    if (!kivui::WholeFile::read(path, &data, error, limit))
        return false;
    text = DecodeText(data);
    return true;
}

bool WriteFileWhole(const QString& path, const QByteArray& data)
{
    QString error;
    if (kivui::WholeFile::write(path, data, &error) != kivui::WholeFile::Written) {
        // A write failure is always logged, with no repeat check.
        qCWarning(lcStovixEngine).noquote() << "cannot write" << path << "-" << error;
        return false;
    }
    return true;
}

bool ParseBitrate(const QStringRef& field, int& kbps)
{
    // Plain digits, as nearly every field is: read here, as toInt() reads them.
    constexpr int kMaxDigits = 6; // MaxBitrate's
    const int size = field.size();
    // "1200" is read by the loop as 1200; an empty field, a longer field or one with any non-digit
    // goes to toInt below.
    if (size > 0 && size <= kMaxDigits) {
        int value = 0;
        int i = 0;
        for (; i < size && field.at(i).unicode() >= '0' && field.at(i).unicode() <= '9'; ++i)
            value = value * 10 + (field.at(i).unicode() - '0');
        if (i == size) {
            // A digit string above MaxBitrate is refused without touching kbps.
            if (value > MaxBitrate)
                return false;
            kbps = value;
            return true;
        }
    }
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    // toInt reports failure on overflow and non-digits, and negative values are refused here; kbps
    // is left unchanged on every failure.
    if (!ok || value < 0 || value > MaxBitrate)
        return false;
    kbps = value;
    return true;
}

bool ParseBitrate(const QString& field, int& kbps)
{
    return ParseBitrate(QStringRef(&field), kbps);
}

bool ReadFrameRates(const QVector<QStringRef>& header, QVector<double>& rates)
{
    // Field 0 is the caption; at least one rate must follow it: "Scene,25,30" gives {25, 30}.
    if (header.size() < 2)
        return false;
    QVector<double> read;
    for (int i = 1; i < header.size(); ++i) {
        bool ok = false;
        const double rate = header.at(i).toDouble(&ok);
        // "inf" and "nan" parse as doubles but are refused; rates is assigned only after every
        // field has parsed, so a failed header leaves it as it was.
        if (!ok || !std::isfinite(rate))
            return false;
        read.append(rate);
    }
    rates = read;
    return true;
}

QString NoTableHeader(const QString& path)
{
    return QStringLiteral("%1 - line 1 is no table header (a caption, then the frame rates): no row read from it")
        .arg(path);
}

QStringRef PictureFileName(const QStringRef& path)
{
    // Both separators count: "pics\\a.png" gives "a.png". With no separator, -1 + 1 keeps the
    // whole path.
    const int separator = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QStringRef name = path.mid(separator + 1);
    // "a/.." names no file and gives a null reference.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringRef();
    return name;
}

QString PictureFileName(const QString& path)
{
    return PictureFileName(QStringRef(&path)).toString();
}

} // namespace KIV_SVX
