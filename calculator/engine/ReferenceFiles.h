#ifndef STOVIX_REFERENCEFILES_H
#define STOVIX_REFERENCEFILES_H

#include <QFileInfoList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcStovixEngine)

namespace KIV_SVX {

// The folder in which the engine finds its reference files, ending in "/":
// the program folder, unless a test has set another one.
QString DataFolder();
// Sets the folder the engine reads from; an empty folder restores the program folder.
void SetDataFolder(const QString& folder);
// The full path of `name` in DataFolder(); the file need not exist.
QString DataFilePath(const QString& name);

// The visible files of a table folder (no sub-folders), sorted by name so that
// results never depend on the file system's order. Empty for a missing folder.
QFileInfoList TableFiles(const QString& folderPath);

// The whole text of a UTF-8 file, line ends as "\n", a byte-order mark
// dropped. False, with a warning, when the file cannot be read.
bool ReadText(const QString& path, QString& text);
// The lines of a UTF-8 text file without their line ends (empty lines kept;
// an empty file has no lines). False, with a warning, when it cannot be read.
bool ReadTextLines(const QString& path, QStringList& lines);

} // namespace KIV_SVX

#endif // STOVIX_REFERENCEFILES_H
