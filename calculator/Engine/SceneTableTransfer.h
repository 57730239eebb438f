#ifndef KIV_SCENETABLETRANSFER_H
#define KIV_SCENETABLETRANSFER_H

#include "Engine/CsvTable.h"

#include <QString>
#include <QStringList>
#include <QVector>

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
        NoValidRow, // no row is one the program offers (see KIV_SVX::SceneCatalogue::classify)
        NotReplaced, // the table could not be put in place
    };

    struct ImportResult
    {
        bool ok = false;
        Failure failure = NoFailure;
        QString error; // why the import failed, for the log; empty on success
        QStringList copiedPictures; // file names written into the picture folder
        QStringList skippedPictures; // picture paths of rows that got no picture
        // What the program offers from the table, counted as its scene
        // reader counts: the scenes of the rows it offers, at most
        // KIV_SVX::SceneCatalogue::MaxScenes, and how many further scenes it
        // leaves out.
        int scenes = 0;
        int scenesLeftOut = 0;
        // The rows passed over for a problem, with their lines, in file order.
        QVector<KIV_SVX::PassedOver> passedOver;

        // How many pictures the table names that are not in the picture
        // folder after the import: each file name once, a row that names no
        // picture aside.
        int skippedPictureCount() const;
    };

    // The largest table an import reads.
    static const qint64 MaxTableSize;

    // Writes `text` to `path` as UTF-8, replacing the file whole or not at all.
    // False, with a warning, on failure; `systemError` (when given) then holds
    // the system's own words for why, where a system call failed.
    static bool writeTemplate(const QString& path, const QString& text, QString* systemError = nullptr);

    // Replaces the scene table `tablePath` by the table at `sourcePath` and
    // copies the picture each row the program offers names (fifth field) into
    // `pictureFolder` under its file name. The program offers only the first
    // KIV_SVX::SceneCatalogue::MaxScenes scenes: the pictures of the others
    // are not copied, so a table of thousands costs no more than one of that
    // many.
    //
    // The table must start with one of `headers` (a byte-order mark, a "\r"
    // and quotes around its fields aside) and hold a row the program offers
    // (KIV_SVX::SceneCatalogue::classify: five fields, text, a whole-number
    // bitrate); anything else is refused as no scene table. Rows the program
    // passes over stay in the table as written, get no picture and are
    // listed in the result.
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
