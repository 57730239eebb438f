#ifndef STOVIX_REFERENCEFILES_H
#define STOVIX_REFERENCEFILES_H

#include <QFileInfoList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace KIV_SVX {

// What tells one version of a file from another: size, times and identity.
struct FileStamp
{
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds where the platform has them
    qint64 changed = 0;
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp& other) const;
};

// The stamp of the regular file at `path`; false when there is none. One
// stat(), without the time-zone work of QFileInfo's local times.
bool ReadFileStamp(const QString& path, FileStamp& stamp);

// The folder in which the engine finds its reference files, ending in "/":
// the program folder, unless a test has set another one.
QString DataFolder();
// Sets the folder the engine reads from; an empty folder restores the program folder.
void SetDataFolder(const QString& folder);
// The full path of `name` in DataFolder(); the file need not exist.
QString DataFilePath(const QString& name);

// Whether anything stands at `path`: a file, a folder, a FIFO, or a link,
// also one that leads nowhere or in a loop.
bool IsTaken(const QString& path);

// The tables of a table folder ("IPCBitrate", "DVRBitrate"), one per
// encoding, as data/README.md lists them.
QStringList TableFileNames(const QString& folderName);

// What stands at the name of a folder the program reads.
enum class FolderState {
    Readable, // a folder (or a link to one) this user may list and enter
    Missing, // nothing
    NotAFolder, // a file, a FIFO, a device or a link to one
    Unreadable, // a folder this user may not list or enter, or a link that leads nowhere
};
// The state of the folder at `path`; for NotAFolder and Unreadable, the
// system's reason in `error` where one is given.
FolderState ReadFolderState(const QString& path, QString* error = nullptr);

// The files of the table folder `folderPath` named in `names` that are
// regular files, sorted by name. Whatever else stands in the folder (a backup
// such as "H.264.old" or "H.264.csv~", another name, a folder or a FIFO under
// a table's name) is passed over, with a warning naming it. Empty for a
// missing folder, and for one that is no folder or cannot be read, with a
// warning.
QFileInfoList TableFiles(const QString& folderPath, const QStringList& names);

// A table of a table folder that gives no row, and why.
struct UnusableTable
{
    enum Reason {
        Missing, // nothing stands at its name (a file of another case is another name)
        Unread, // what stands there cannot be read as a file: a folder, a FIFO, a
                // device, a link that leads nowhere, a file this user may not
                // read or one too large
        NoRows, // read, but no line of it is a usable row, or its header is unusable
        FolderUnread, // its folder cannot be listed or entered
        NoFolder, // what stands at its folder's name is no folder
    };

    QString folderName; // "IPCBitrate" or "DVRBitrate"
    QString fileName; // "H.264.csv"
    Reason reason = Missing;

    // The encoding the table stands for: "H.264".
    QString encoding() const;
    // "IPCBitrate/H.264.csv", as a person finds it beside the program.
    QString relativePath() const;
    // What the reason is about: the folder for the folder's reasons, else
    // the table (relativePath()).
    QString culprit() const;
};

// The reason of a table of the folder `folderName` that was not read.
UnusableTable::Reason UnreadTableReason(const QString& folderName, const QString& fileName);

// The tables of the folder `folderName` (TableFileNames) that `tables`, as
// LoadTableFolder() filled them, holds no row of, in the order of their names.
template <typename Row>
QVector<UnusableTable> UnusableTables(const QString& folderName, const QMap<QString, QVector<Row>>& tables)
{
    QVector<UnusableTable> unusable;
    for (const QString& fileName : TableFileNames(folderName)) {
        UnusableTable table { folderName, fileName, UnusableTable::NoRows };
        const auto read = tables.constFind(table.encoding());
        if (read == tables.constEnd())
            table.reason = UnreadTableReason(folderName, fileName);
        else if (!read->isEmpty())
            continue;
        unusable.append(table);
    }
    return unusable;
}

// Reads the tables of the folder `folderName` in the program folder with
// `read(path, rows)` into `tables`, keyed by the file name without its last
// extension ("H.264.csv" gives "H.264"). Returns the keys of the files read,
// in reading order.
template <typename Row, typename Reader>
QStringList LoadTableFolder(const QString& folderName, QMap<QString, QVector<Row>>& tables, Reader read)
{
    QStringList names;
    const QFileInfoList files = TableFiles(DataFilePath(folderName), TableFileNames(folderName));
    for (const QFileInfo& file : files) {
        QVector<Row> rows;
        if (!read(file.filePath(), rows))
            continue;
        tables.insert(file.completeBaseName(), rows);
        names.append(file.completeBaseName());
    }
    return names;
}

// Logs `warning` about the data file `path` (the warning names it), once a
// run for each version of the file: every page reads the reference files
// through objects of its own, and what one of them said is not said again.
void WarnAboutFile(const QString& path, const QString& warning);

// The text of a file a person edits: UTF-16 or UTF-32 where a byte-order
// mark says so (a table saved as "Unicode"), else UTF-8, whose mark is
// dropped. Bytes that do not decode become U+FFFD, so that a reader can pass
// over the lines that hold them (CsvTable::isText); so does a character the
// file ends inside of.
QString DecodeText(const QByteArray& data);

// The whole text of a file, decoded by DecodeText(); line ends are left as
// they are, NUL characters kept (they do not end the text). False, with a
// warning, when the file cannot be read, is no regular file or is larger than
// kivui::WholeFile::DefaultReadLimit (16 MB: far more than any table, far less
// than would stall the program).
bool ReadText(const QString& path, QString& text);
// As above, for a file of at most `limit` bytes; false with the reason in
// `error` instead of a warning.
bool ReadText(const QString& path, QString& text, qint64 limit, QString* error);

// Writes `data` as the whole content of `path`, or nothing: a failed write
// (a full disk too) leaves the old file as it was; a target that exists and
// is no regular file is refused. False, with a warning, on failure.
bool WriteFileWhole(const QString& path, const QByteArray& data);

// The highest bitrate in kbps that the entry form takes.
constexpr int MaxBitrate = 204800;
// A bitrate read from a table: a whole decimal number from 0 to MaxBitrate.
// False for anything else, which makes the row holding it unusable.
bool ParseBitrate(const QStringRef& field, int& kbps);
bool ParseBitrate(const QString& field, int& kbps);

// The frame rates of a bitrate table's first line: a caption, then one
// frame rate per column, each a finite number. False for a line that is no
// such header (the first line of an XML text, a note, a line of one field),
// whose table is no table.
bool ReadFrameRates(const QVector<QStringRef>& header, QVector<double>& rates);
// What is said of a bitrate table without a header, by every reader alike,
// so that it is said once.
QString NoTableHeader(const QString& path);

// The file name of a scene picture path, which may come from another system:
// what follows the last "/" or backslash; "." and ".." give an empty name, so the
// name never leaves the picture folder.
QStringRef PictureFileName(const QStringRef& path);
QString PictureFileName(const QString& path);

} // namespace KIV_SVX

#endif // STOVIX_REFERENCEFILES_H
