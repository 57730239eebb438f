#ifndef KIVUI_LAYOUTFILE_P_H
#define KIVUI_LAYOUTFILE_P_H

#include "Core/struSplitTypeData.h"

#include <QString>
#include <QVector>

namespace kivui {

class LayoutElementConfig;
class LayoutElementMgr;
struct struLayoutElementData;

// The reading and writing of layout files, shared by the arrangement manager
// and the grid editor. Internal to the toolkit.
//
// A file is an XML document whose "ElementConfig" children of the document
// element are the layout entries; other children are kept untouched. Writers
// change only a file that parsed whole (writing back a half-read document
// would lose what could not be read), and replace it whole or not at all.
class LayoutFile
{
public:
    enum class Entries {
        All, // every split type
        Configurable, // user-defined types 201 to 205 only
    };

    // Adds the file's entries to `registry` in file order (a later entry of
    // a type replaces an earlier one). False when the file does not open; a
    // file that opens but does not parse holds no entries.
    static bool Load(const QString& path, LayoutElementMgr& registry, Entries which);

    // Rewrites the first entry of `type` (or appends a new one) with the name,
    // a rows x columns grid of stretch 1 and `cells`, each a window numbered
    // in order. A missing file is made, with its folder. False (file
    // unchanged) when it could not be read or written.
    static bool SaveGrid(const QString& path, const QString& name, struSplitTypeData::SplitType type, int rows,
        int columns, const QVector<struLayoutElementData>& cells);

    // Removes the first entry of `type`. False (file unchanged) when the file
    // could not be read, holds no such entry, or could not be written;
    // `found` tells whether an entry was there.
    static bool RemoveEntry(const QString& path, struSplitTypeData::SplitType type, bool* found = nullptr);

    // Removes every entry of `target` and appends a copy of `source` under it,
    // named with the target's number. False (file unchanged) when the file
    // could not be read or written.
    static bool SaveCopy(const QString& path, const LayoutElementConfig& source, struSplitTypeData::SplitType target);
};

} // namespace kivui

#endif // KIVUI_LAYOUTFILE_P_H
