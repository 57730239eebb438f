/*
 * Reads and rewrites the XML layout file through GenericDS: a root holding ElementConfig entries,
 * each with a name, a type, a window count, stretch texts and an ElementItems list whose elements
 * are stored as attributes. Load turns the entries into heap definitions and hands them to the
 * registry in one pass. SaveGrid, RemoveEntry and SaveCopy each load the whole document, edit the
 * entries of one split type and save it again; each refuses a file that cannot be read or did not
 * parse whole, and only SaveGrid may start a new file.
 */
#include "WidgetLayout/LayoutFile_p.h"

#include "Core/Helpers.h"
#include "Core/LumoraLogging_p.h"
#include "Data/MadeFolders_p.h"
#include "WidgetLayout/LayoutElementConfig.h"
#include "WidgetLayout/LayoutElementMgr.h"
#include "Xml/GenericDS.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVector>

namespace kivui {
namespace {

const QString kRootTag = QStringLiteral("WidgetLayout");
const QString kEntryTag = QStringLiteral("ElementConfig");
const QString kName = QStringLiteral("Name");
const QString kType = QStringLiteral("Type");
const QString kWndSize = QStringLiteral("WndSize");
const QString kRowStretch = QStringLiteral("RowStretch");
const QString kColumnStretch = QStringLiteral("ColumnStretch");
const QString kElementItems = QStringLiteral("ElementItems");

QString childText(const GenericDS& entry, const QString& tag)
{
    return entry.GetChildByName(tag).GetValue();
}

// Readers take "Type" as a signed number; writers compare it unsigned, so a
// negative or foreign text never matches a split type.
bool entryHasType(const GenericDS& entry, struSplitTypeData::SplitType type)
{
    return entry.GetName() == kEntryTag && childText(entry, kType).toUInt() == uint(type);
}

// Values are taken as written, unchecked; an absent attribute reads as the empty default and so
// becomes 0, which for a span makes IsPlaceableElement reject the element. The caller owns the
// returned definition.
LayoutElementConfig* readEntry(const GenericDS& entry)
{
    auto* config = new LayoutElementConfig;
    config->SetLayoutName(childText(entry, kName));
    config->SetLayoutSplitType(struSplitTypeData::SplitType(childText(entry, kType).toInt()));
    config->SetLayoutWndCount(childText(entry, kWndSize).toInt());
    config->SetLayoutRowstretch(childText(entry, kRowStretch));
    config->SetLayoutColumnstretch(childText(entry, kColumnStretch));
    const QString none;
    // Every child of ElementItems counts as an element, whatever its tag.
    for (const GenericDS& item : entry.GetChildByName(kElementItems).GetChildren()) {
        struLayoutElementData element;
        element.strType = item.GetAttribute(QStringLiteral("type"), none);
        element.iId = item.GetAttribute(QStringLiteral("id"), none).toInt();
        element.iRow = item.GetAttribute(QStringLiteral("row"), none).toInt();
        element.iColumn = item.GetAttribute(QStringLiteral("column"), none).toInt();
        element.iRowSpan = item.GetAttribute(QStringLiteral("rowSpan"), none).toInt();
        element.iColumnSpan = item.GetAttribute(QStringLiteral("columnSpan"), none).toInt();
        config->AddElementItem(element);
    }
    return config;
}

void writeElement(GenericDS& items, const struLayoutElementData& element)
{
    // These are the six attributes readEntry reads back.
    GenericDS item = items.CreateChild(QStringLiteral("Element"));
    item.SetAttribute(QStringLiteral("row"), QString::number(element.iRow));
    item.SetAttribute(QStringLiteral("column"), QString::number(element.iColumn));
    item.SetAttribute(QStringLiteral("type"), element.strType);
    item.SetAttribute(QStringLiteral("id"), QString::number(element.iId));
    item.SetAttribute(QStringLiteral("columnSpan"), QString::number(element.iColumnSpan));
    item.SetAttribute(QStringLiteral("rowSpan"), QString::number(element.iRowSpan));
}

// Sets the text of the first child `tag` of the entry, when there is one.
void setChildText(const GenericDS& entry, const QString& tag, const QString& text)
{
    GenericDS child = entry.GetChildByName(tag);
    if (!child.GetName().isEmpty())
        child.SetValue(text);
}

GenericDS appendEntry(GenericDS& root, const QString& name, struSplitTypeData::SplitType type, int windows,
    const QString& rowStretch, const QString& columnStretch)
{
    GenericDS entry = root.CreateChild(kEntryTag);
    entry.CreateChild(kName).SetValue(name);
    // Written signed, matching how readEntry reads the type.
    entry.CreateChild(kType).SetValue(QString::number(int(type)));
    entry.CreateChild(kWndSize).SetValue(QString::number(windows));
    entry.CreateChild(kRowStretch).SetValue(rowStretch);
    entry.CreateChild(kColumnStretch).SetValue(columnStretch);
    entry.CreateChild(kElementItems);
    return entry;
}

QString unitStretch(int parts)
{
    QStringList ones;
    // Example: 3 gives "1,1,1"; 0 or less gives an empty text.
    for (int i = 0; i < parts; ++i)
        ones.append(QStringLiteral("1"));
    return ones.join(QLatin1Char(','));
}

// Opens a file for rewriting: false when it does not open or did not parse
// whole (its document would lose what was not read).
bool openForWriting(const QString& path, GenericDS& document)
{
    bool wellFormed = false;
    if (!document.loadXML(path, &wellFormed)) {
        qCWarning(lcLayouts).noquote() << "Layout file" << path << "cannot be read; nothing written";
        return false;
    }
    if (!wellFormed || document.GetName().isEmpty()) {
        qCWarning(lcLayouts).noquote() << "Layout file" << path << "is not well-formed XML; left untouched";
        return false;
    }
    return true;
}

// A file that is not there yet (a fresh installation) is a new, empty
// document, its missing folders made (and gone again unless the caller
// keeps them); one that is there and cannot be read or parsed is refused.
bool openOrStartForWriting(const QString& path, GenericDS& document, MadeFolders& folders)
{
    const QFileInfo file(path);
    // A dangling symbolic link counts as present, so it takes the reading path instead of being
    // replaced by a fresh document.
    if (file.exists() || file.isSymLink())
        return openForWriting(path, document);
    if (!folders.Make(file.absolutePath())) {
        qCWarning(lcLayouts).noquote() << "Folder of layout file" << path << "cannot be made; nothing written";
        return false;
    }
    return document.CreateASRoot(kRootTag);
}

bool write(GenericDS& document, const QString& path)
{
    if (document.SaveXML(path))
        return true;
    qCWarning(lcLayouts).noquote() << "Layout file" << path << "could not be written";
    return false;
}

} // namespace

bool LayoutFile::Load(const QString& path, LayoutElementMgr& registry, Entries which)
{
    GenericDS document;
    bool wellFormed = false;
    // A file that cannot be read gives false and leaves the registry as it was.
    if (!document.loadXML(path, &wellFormed))
        return false;
    if (!wellFormed) {
        qCWarning(lcLayouts).noquote() << "Layout file" << path << "is not well-formed XML; no layout read";
        // A malformed file still gives true with the registry untouched, so true alone does not
        // mean any layout was read.
        return true;
    }
    QVector<LayoutElementConfig*> configs;
    for (const GenericDS& entry : document.GetChildren()) {
        if (entry.GetName() != kEntryTag)
            continue;
        if (which == Entries::Configurable
            && !IsConfigurableCustomSplitType(struSplitTypeData::SplitType(childText(entry, kType).toInt())))
            continue;
        // A type may repeat across entries; the registry keeps the last one, at its place.
        configs.append(readEntry(entry));
    }
    registry.addNewLayoutElementConfigs(configs);
    return true;
}

bool LayoutFile::SaveGrid(const QString& path, const QString& name, struSplitTypeData::SplitType type, int rows,
    int columns, const QVector<struLayoutElementData>& cells)
{
    GenericDS document;
    MadeFolders folders;
    if (!openOrStartForWriting(path, document, folders))
        return false;
    // Example: 4 rows give "1,1,1,1", so a saved grid always has equal stretches.
    const QString rowStretch = unitStretch(rows);
    const QString columnStretch = unitStretch(columns);
    GenericDS items;
    bool found = false;
    for (GenericDS& entry : document.GetChildren()) {
        // Only the first entry of this type is updated, in place, keeping its position in the
        // file.
        if (!entryHasType(entry, type))
            continue;
        setChildText(entry, kName, name);
        setChildText(entry, kWndSize, QString::number(cells.size()));
        setChildText(entry, kRowStretch, rowStretch);
        setChildText(entry, kColumnStretch, columnStretch);
        // The old element list is dropped and a fresh one is appended, so no element of the
        // previous grid survives.
        entry.RemoveChild(kElementItems);
        items = entry.CreateChild(kElementItems);
        found = true;
        break;
    }
    if (!found)
        items
            = appendEntry(document, name, type, cells.size(), rowStretch, columnStretch).GetChildByName(kElementItems);
    for (int i = 0; i < cells.size(); ++i) {
        // Each cell is written as a window whose id is its index in cells; the type and id it
        // carried are replaced.
        struLayoutElementData cell = cells.at(i);
        cell.strType = QStringLiteral("QWidget");
        cell.iId = i;
        writeElement(items, cell);
    }
    if (!write(document, path))
        return false;
    // Reached only after a successful write, so a first save that fails leaves no folders it made
    // behind.
    folders.Keep();
    return true;
}

bool LayoutFile::RemoveEntry(const QString& path, struSplitTypeData::SplitType type, bool* found)
{
    // Cleared first so that it reads false on every early return.
    if (found)
        *found = false;
    GenericDS document;
    if (!openForWriting(path, document))
        return false;
    // Indices in this copy match the document's children because only one child is removed before
    // returning.
    const QVector<GenericDS> children = document.GetChildren();
    for (int i = 0; i < children.size(); ++i) {
        if (!entryHasType(children.at(i), type))
            continue;
        if (found)
            *found = true;
        document.RemoveChild(i);
        return write(document, path);
    }
    // No matching entry gives false with *found false, the same as a file that cannot be opened; a
    // failed write gives false with *found true.
    return false;
}

bool LayoutFile::SaveCopy(const QString& path, const LayoutElementConfig& source, struSplitTypeData::SplitType target)
{
    GenericDS document;
    // Unlike SaveGrid, a missing file is refused, not started.
    if (!openForWriting(path, document))
        return false;
    for (const GenericDS& entry : document.GetChildren()) {
        // Every entry of the target type is removed, so the copy appended below is the only one.
        if (entryHasType(entry, target))
            document.RemoveChild(entry);
    }
    // The entry is named by the target's number, for example "15" for type 15; the source's own
    // name and type are not written.
    const QString number = QString::number(int(target));
    GenericDS items = appendEntry(document, number, target, source.m_iLayoutWndCount, source.m_strLayoutRowstretch,
        source.m_strLayoutColumnstretch)
                          .GetChildByName(kElementItems);
    // Elements are copied as they are, types and ids included, unlike SaveGrid, which renumbers
    // them.
    for (const struLayoutElementData& element : source.m_vecElementItems)
        writeElement(items, element);
    return write(document, path);
}

} // namespace kivui
