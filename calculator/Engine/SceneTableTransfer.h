#ifndef KIV_SCENETABLETRANSFER_H
#define KIV_SCENETABLETRANSFER_H

#include <QString>
#include <QStringList>

namespace kiv {

// The scene template the user fills in, and the import of a filled-in scene
// table with its pictures into the program folder.
class SceneTableTransfer
{
public:
    struct ImportResult
    {
        bool ok = false;
        QString error; // why the import failed; empty on success
        QStringList copiedPictures; // file names written into the picture folder
        QStringList skippedPictures; // picture paths of rows that got no picture
    };

    // Writes `text` to `path` as UTF-8, replacing the file whole or not at all.
    static bool writeTemplate(const QString& path, const QString& text);

    // Replaces the scene table `tablePath` by the table at `sourcePath` and
    // copies the picture each row names (fifth field) into `pictureFolder`
    // under its file name.
    //
    // A picture path is taken relative to the folder of the source table
    // ("\" counts as a separator); a path that climbs out of that folder is
    // not followed. Where the path names nothing, a picture of that file name
    // beside the table serves (tables made elsewhere name pictures by their
    // old folders). Only readable pictures are copied; rows without one keep
    // their text and get no picture. A later row wins over an earlier row of
    // the same picture file name.
    //
    // Nothing is replaced until everything has been written beside its
    // target: a failed import leaves the old table and pictures as they were,
    // and importing the table onto itself changes nothing.
    static ImportResult importTable(const QString& sourcePath, const QString& tablePath, const QString& pictureFolder);

    // What a picture path in a table may name in the picture folder: the part
    // after the last "/" or "\", empty for "." and "..".
    static QString pictureFileName(const QString& picturePath);
};

} // namespace kiv

#endif // KIV_SCENETABLETRANSFER_H
