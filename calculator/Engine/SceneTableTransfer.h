#ifndef KIV_SCENETABLETRANSFER_H
#define KIV_SCENETABLETRANSFER_H

#include <QString>
#include <QStringList>

#include <functional>

namespace kiv {

// The scene template the user fills in, and the import of a filled-in scene
// table with its pictures into the program folder.
class SceneTableTransfer
{
public:
    // The header of the shipped scene table; the template's is its translation.
    static const QString TableHeader;

    enum Failure {
        NoFailure,
        Unreadable, // the chosen file cannot be read
        NotAFile, // it is a folder, a FIFO, a device: no regular file
        TooLarge, // it is larger than MaxTableSize
        Empty, // it holds nothing, or only blanks
        NotATable, // its first line is not a scene table's header
        NoValidRow, // no row has five fields and a whole-number bitrate
        NotReplaced, // the table could not be put in place
    };

    struct ImportResult
    {
        bool ok = false;
        Failure failure = NoFailure;
        QString error; // why the import failed, for the log; empty on success
        QStringList copiedPictures; // file names written into the picture folder
        QStringList skippedPictures; // picture paths of rows that got no picture
        int scenes = 0; // distinct scenes of the table (first fields of its rows)

        // How many pictures the table names that are not in the picture
        // folder after the import: each file name once, a row that names no
        // picture aside.
        int skippedPictureCount() const;
    };

    // The largest table an import reads.
    static const qint64 MaxTableSize;

    // Writes `text` to `path` as UTF-8, replacing the file whole or not at all.
    static bool writeTemplate(const QString& path, const QString& text);

    // Replaces the scene table `tablePath` by the table at `sourcePath` and
    // copies the picture each row of an offered scene names (fifth field)
    // into `pictureFolder` under its file name. The program offers only the
    // first KIV_SVX::SceneCatalogue::MaxScenes scenes: the pictures of the
    // others are not copied, so a table of thousands costs no more than one
    // of that many.
    //
    // The table must start with one of `headers` (a byte-order mark and a
    // "\r" aside) and hold a row with five fields and a whole-number bitrate
    // from 0 to KIV_SVX::MaxBitrate; anything else is refused as no scene
    // table. Rows that break the rule stay in the table as written and get no
    // picture.
    //
    // A relative picture path is taken from the folder of the source table
    // ("\" counts as a separator); a path that leaves that folder, links
    // followed, is not followed. Where the path names nothing, a picture of
    // that file name beside the table serves (tables made elsewhere name
    // pictures by their old folders). Only files whose content is a picture
    // are copied; a picture that cannot be copied is skipped, its row keeps
    // its text. A later row wins over an earlier row of the same picture file
    // name.
    //
    // Nothing is replaced until everything has been written (and synced)
    // beside its target; the old files are kept aside until the table is in
    // place, so a failed import leaves the old table and pictures as they
    // were. Importing the table onto itself changes nothing.
    static ImportResult importTable(const QString& sourcePath, const QString& tablePath, const QString& pictureFolder,
        const QStringList& headers = QStringList { TableHeader });

    // What a picture path in a table may name in the picture folder: the part
    // after the last "/" or "\", empty for "." and "..".
    static QString pictureFileName(const QString& picturePath);

    // For tests: asked before each staged file is moved onto `target`; a
    // false answer makes that move fail. Null restores the normal moves.
    using MoveCheck = std::function<bool(const QString& target)>;
    static void setMoveCheck(const MoveCheck& check);
};

} // namespace kiv

#endif // KIV_SCENETABLETRANSFER_H
