/*
 * Builds a grid layout on one container from layout definitions held in a registry, and places the
 * client's windows by index. Windows are kept twice: a list in the client's order, and an index
 * table that swaps rewrite. Every arrangement looks each element's id up in that table. Init or
 * ResetWidgets must supply a container and windows before ReLayout, ReDisplay, maximising or
 * swapping can do anything, and each of these drops the container's layout and builds a new one. A
 * snapshot of the last full arrangement lets a swap under an unchanged definition re-add just two
 * windows instead of rebuilding the grid.
 */
#include "WidgetLayout/WidgetLayoutMgr.h"

#include "Core/Helpers.h"
#include "Core/LumoraLogging_p.h"
#include "WidgetLayout/LayoutElementConfig_p.h"
#include "WidgetLayout/LayoutElementMgr.h"
#include "WidgetLayout/LayoutFile_p.h"

#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>

#include <algorithm>
#include <limits>

namespace kivui {
namespace {

// Element types are compared with these strings; only elements of these two types are placed, and
// every other type is passed over.
const QString kWindow = QStringLiteral("QWidget");
const QString kFiller = QStringLiteral("QSpacerItem");

// Sets stretch factors from row or column 0 on, as parsed from the definition's strings, for at
// most MaxLayoutGridSpan rows and columns; any further factors are ignored.
void applyStretches(QGridLayout* grid, const LayoutElementConfig& config)
{
    const QVector<int> rows = LayoutStretchFactors(config.m_strLayoutRowstretch);
    for (int i = 0; i < qMin(rows.size(), MaxLayoutGridSpan); ++i)
        grid->setRowStretch(i, rows.at(i));
    const QVector<int> columns = LayoutStretchFactors(config.m_strLayoutColumnstretch);
    for (int i = 0; i < qMin(columns.size(), MaxLayoutGridSpan); ++i)
        grid->setColumnStretch(i, columns.at(i));
}

// Inclusive test: an element at column 2 spanning 3 covers columns 2, 3 and 4, since 2 <= column
// <= 2 + 3 - 1.
bool coversColumn(const struLayoutElementData& element, int column)
{
    return element.iColumn <= column && column <= element.iColumn + element.iColumnSpan - 1;
}

} // namespace

// The five user-defined types are the ones ReLoadCustomLayout drops and GetCustomLayoutType
// reports.
WidgetLayoutMgr::WidgetLayoutMgr()
    : m_pLayoutElementMgr(new LayoutElementMgr)
    , m_listCustomSplitTypes { struSplitTypeData::UserDefined1, struSplitTypeData::UserDefined2,
        struSplitTypeData::UserDefined3, struSplitTypeData::UserDefined4, struSplitTypeData::UserDefined5 }
{
}

WidgetLayoutMgr::~WidgetLayoutMgr()
{
    m_pLayoutElementMgr->Clear();
    clearWidgets();
}

void WidgetLayoutMgr::clearWidgets()
{
    m_mapWidgets.clear();
    m_listWidgets.clear();
}

void WidgetLayoutMgr::Clear()
{
    m_pLayoutElementMgr->Clear();
    clearWidgets();
    m_eSplitType = struSplitTypeData::SplitNone;
    m_pContainer = nullptr;
}

bool WidgetLayoutMgr::Init(
    const QStringList& paths, QWidget* container, QList<QWidget*> widgets, struSplitTypeData::SplitType type)
{
    // Returns before Clear, so a null container leaves the earlier state whole.
    if (!container)
        return false;
    Clear();
    m_pContainer = container;
    // A failing file also undoes the files read before it, since Clear empties the whole registry.
    for (const QString& path : paths) {
        if (!Load(path)) {
            Clear();
            return false;
        }
    }
    return ResetWidgets(widgets, type);
}

bool WidgetLayoutMgr::Init(
    const QString& path, QWidget* container, QList<QWidget*> widgets, struSplitTypeData::SplitType type)
{
    return Init(QStringList { path }, container, widgets, type);
}

bool WidgetLayoutMgr::Load(const QString& path)
{
    return LayoutFile::Load(path, *m_pLayoutElementMgr, LayoutFile::Entries::All);
}

bool WidgetLayoutMgr::ResetWidgets(QList<QWidget*> widgets, struSplitTypeData::SplitType type)
{
    // The type is reset before the windows are taken and set only afterwards, so a missing
    // container leaves SplitNone while a missing definition leaves `type` current.
    m_eSplitType = struSplitTypeData::SplitNone;
    clearWidgets();
    if (!m_pContainer)
        return false;
    for (QWidget* widget : qAsConst(widgets))
        AddWidget(widget);
    m_eSplitType = type;
    if (!m_pLayoutElementMgr->GetLayoutElementConfig(type))
        return false;
    return ReLayout(type);
}

void WidgetLayoutMgr::AddWidget(QWidget* widget)
{
    m_listWidgets.append(widget);
    // The key is the table's size before insertion; after clearWidgets and appends the keys run
    // 0..n-1, so each window's key equals its list position. A null widget also takes an index.
    m_mapWidgets.insert(m_mapWidgets.size(), widget);
}

bool WidgetLayoutMgr::ReLayout(struSplitTypeData::SplitType type)
{
    // Set before the lookup, so the type stays current even when it has no definition and false
    // comes back.
    m_eSplitType = type;
    return ReLayout(m_pLayoutElementMgr->GetLayoutElementConfig(type));
}

bool WidgetLayoutMgr::ReDisplay(struSplitTypeData::SplitType type)
{
    // A user-defined type is always arranged again, even when current; other types are arranged
    // only when they differ or a window is maximised.
    if (!IsCustomSplitType(type) && type == m_eSplitType && !m_bMaximized)
        return true;
    return ReLayout(type);
}

bool WidgetLayoutMgr::ReDisplay(LayoutElementConfig* config)
{
    if (!config)
        return false;
    // key() returns Temporary both when the registry holds config as the temporary layout and when
    // it does not hold it at all, and in both cases config itself is registered. Only a definition
    // held under another type is copied, so that entry is left untouched.
    const struSplitTypeData::SplitType heldAs
        = m_pLayoutElementMgr->m_mapElementConfig.key(config, struSplitTypeData::Temporary);
    if (heldAs != struSplitTypeData::Temporary)
        config = new LayoutElementConfig(*config);
    config->SetLayoutSplitType(struSplitTypeData::Temporary);
    config->SetLayoutName(QString::number(int(struSplitTypeData::Temporary)));
    m_eSplitType = struSplitTypeData::Temporary;
    m_pLayoutElementMgr->AddLayoutElementConfig(config);
    return ReLayout(config);
}

void WidgetLayoutMgr::dropContainerLayout()
{
    // A widget holds only one layout, so the old one must go before a new QGridLayout can be set
    // on the container; deleting a layout leaves its widgets as children of the container. Callers
    // check m_pContainer first.
    delete m_pContainer->layout();
}

bool WidgetLayoutMgr::ReLayout(LayoutElementConfig* config)
{
    if (!config || !m_pContainer)
        return false;
    dropContainerLayout();
    // Hides windows whose key is at or above the definition's count; windows the loop places are
    // shown again below.
    SetHideByWndCount(config->m_iLayoutWndCount);
    auto* grid = new QGridLayout(m_pContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Snapshot for canMoveInPlace; everyWindowPlaced turns true only after the loop has handled
    // every element.
    m_arranged.grid = grid;
    m_arranged.windowCount = config->m_iLayoutWndCount;
    m_arranged.elements = config->m_vecElementItems;
    m_arranged.everyWindowPlaced = false;
    for (const struLayoutElementData& element : qAsConst(config->m_vecElementItems)) {
        if (element.strType != kWindow && element.strType != kFiller)
            continue;
        if (!IsPlaceableElement(element)) {
            qCWarning(lcLayouts).nospace()
                << "Layout " << int(config->m_eLayoutSplitType) << ": element at row " << element.iRow << ", column "
                << element.iColumn << " spanning " << element.iRowSpan << " x " << element.iColumnSpan
                << " lies outside the grid; skipped";
            continue;
        }
        if (element.strType == kFiller) {
            // A filler is an empty spacer that expands vertically over its cells.
            grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), element.iRow,
                element.iColumn, element.iRowSpan, element.iColumnSpan);
            continue;
        }
        // Table lookup by element id, so after a swap the id leads to the exchanged window. A
        // missing key or a destroyed window gives null.
        QWidget* widget = m_mapWidgets.value(element.iId);
        // Placing stops at the first element without a live window. Later elements are not added,
        // but the stretches still apply and true is returned. everyWindowPlaced stays false, so
        // the next swap rebuilds the whole grid.
        if (!widget) {
            applyStretches(grid, *config);
            m_bMaximized = false;
            return true;
        }
        grid->addWidget(widget, element.iRow, element.iColumn, element.iRowSpan, element.iColumnSpan);
        // Shown even when SetHideByWndCount hid it, e.g. key 5 with a count of 4.
        widget->show();
    }
    applyStretches(grid, *config);
    m_arranged.everyWindowPlaced = true;
    // A rebuilt grid ends any maximised view.
    m_bMaximized = false;
    return true;
}

bool WidgetLayoutMgr::canMoveInPlace(const LayoutElementConfig* config) const
{
    // Each condition guards a fact the fast swap relies on. The grid still exists (the QPointer
    // turns null once ShowMaximized deletes it) and is still the container's layout. No window is
    // maximised. The definition's count and elements equal those the grid was built from.
    return config && m_pContainer && !m_bMaximized && m_arranged.everyWindowPlaced && m_arranged.grid
        && m_pContainer->layout() == m_arranged.grid && m_arranged.windowCount == config->m_iLayoutWndCount
        && m_arranged.elements == config->m_vecElementItems;
}

// The same as arranging the whole definition again, for a grid in which
// every window had its place: only the two exchanged windows change.
bool WidgetLayoutMgr::moveInPlace(int first, int second)
{
    // A window destroyed since would end the placing of a full arrangement.
    for (const struLayoutElementData& element : qAsConst(m_arranged.elements)) {
        if (element.strType == kWindow && IsPlaceableElement(element) && !m_mapWidgets.value(element.iId))
            return false;
    }
    // Repeats the visibility step of ReLayout so that the result matches a full rebuild.
    SetHideByWndCount(m_arranged.windowCount);
    for (const struLayoutElementData& element : qAsConst(m_arranged.elements)) {
        if (element.strType != kWindow || !IsPlaceableElement(element))
            continue;
        QWidget* widget = m_mapWidgets.value(element.iId);
        // After the table swap, the elements with ids first and second name each other's former
        // window; re-adding those two moves each into the other's cell, while every other cell
        // keeps its widget.
        if (element.iId == first || element.iId == second)
            m_arranged.grid->addWidget(widget, element.iRow, element.iColumn, element.iRowSpan, element.iColumnSpan);
        // The first loop ensures the widget is non-null here.
        widget->show();
    }
    return true;
}

void WidgetLayoutMgr::SetHideByWndCount(int count)
{
    for (auto it = m_mapWidgets.cbegin(); it != m_mapWidgets.cend(); ++it) {
        QWidget* widget = it.value();
        if (!widget)
            continue;
        // Example: a count of 4 shows keys 0 to 3 and hides key 4 onward; a window without a
        // parent stays hidden whatever its key.
        widget->setVisible(it.key() < count && widget->parent());
    }
}

void WidgetLayoutMgr::SetHideByName(const QString& name)
{
    // A name with no '-' is parsed whole; a last part that is not a number gives 0, which hides
    // every window.
    SetHideByWndCount(name.split(QLatin1Char('-')).constLast().toInt());
}

void WidgetLayoutMgr::ShowMaximized(QWidget* widget)
{
    // Only windows in the client's list qualify; with type Split1 the window already fills the
    // container alone.
    if (!widget || !CheckWidgetValid(widget) || m_eSplitType == struSplitTypeData::Split1 || !m_pContainer)
        return;
    dropContainerLayout();
    SetHideExWidget(widget);
    auto* grid = new QGridLayout(m_pContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(widget, 0, 0, 1, 1);
    widget->show();
    // Set last; it makes canMoveInPlace refuse and makes ReDisplay rebuild even the current type.
    m_bMaximized = true;
}

void WidgetLayoutMgr::ShowMaximized(int index)
{
    // The index is a table key, so after a swap it names the window now in that place.
    if (QWidget* widget = GetWidget(index))
        ShowMaximized(widget);
}

void WidgetLayoutMgr::SetHideExWidget(QWidget* widget)
{
    for (const QPointer<QWidget>& each : qAsConst(m_mapWidgets)) {
        if (each)
            each->setVisible(each == widget);
    }
}

bool WidgetLayoutMgr::Maximized(QWidget* widget) const
{
    // Reads the flag and the window's own visibility; which window was maximised is not recorded.
    return m_bMaximized && widget && widget->isVisible();
}

void WidgetLayoutMgr::ShowNormal()
{
    if (m_eSplitType == struSplitTypeData::Split1)
        return;
    // With m_bMaximized still true, ReDisplay rebuilds the grid for any type; the flag is also
    // cleared here when that rebuild fails.
    ReDisplay(m_eSplitType);
    m_bMaximized = false;
}

bool WidgetLayoutMgr::SwitchDisplay(int first, int second)
{
    // Both keys must exist, though their windows may be destroyed.
    if (!m_mapWidgets.contains(first) || !m_mapWidgets.contains(second))
        return false;
    if (first == second)
        return true;
    const QPointer<QWidget> held = m_mapWidgets.value(first);
    // Only the table changes; the list keeps the client's order for ResetSwitch and
    // GetLayoutWidgets.
    m_mapWidgets[first] = m_mapWidgets.value(second);
    m_mapWidgets[second] = held;
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(m_eSplitType);
    // Falls back to a full rebuild when the grid no longer matches the current definition or a
    // window has gone.
    if (canMoveInPlace(config) && moveInPlace(first, second))
        return true;
    return ReLayout(m_pLayoutElementMgr->GetLayoutElementConfig(m_eSplitType));
}

bool WidgetLayoutMgr::SwitchDisplay(QWidget* first, QWidget* second)
{
    const int firstIndex = tableIndexOf(first);
    const int secondIndex = tableIndexOf(second);
    if (firstIndex < 0 || secondIndex < 0)
        return false;
    return SwitchDisplay(firstIndex, secondIndex);
}

bool WidgetLayoutMgr::ResetSwitch()
{
    m_mapWidgets.clear();
    // Key i gets the i-th window again, undoing every swap.
    for (int i = 0; i < m_listWidgets.size(); ++i)
        m_mapWidgets.insert(i, m_listWidgets.at(i));
    return ReLayout(m_pLayoutElementMgr->GetLayoutElementConfig(m_eSplitType));
}

struSplitTypeData::SplitType WidgetLayoutMgr::GetSplitType() const
{
    return m_eSplitType;
}

LayoutElementConfig* WidgetLayoutMgr::GetLayoutElementConfig(struSplitTypeData::SplitType type) const
{
    return m_pLayoutElementMgr->GetLayoutElementConfig(type);
}

QWidget* WidgetLayoutMgr::GetWidget(int index) const
{
    return m_mapWidgets.value(index);
}

int WidgetLayoutMgr::tableIndexOf(QWidget* widget) const
{
    if (!widget)
        return -1;
    // Keys are visited in ascending order, so the lowest key holding the widget wins; -1 when it
    // is absent.
    for (auto it = m_mapWidgets.cbegin(); it != m_mapWidgets.cend(); ++it) {
        if (it.value() == widget)
            return it.key();
    }
    return -1;
}

int WidgetLayoutMgr::IndexOf(QWidget* widget) const
{
    // An absent widget gives 0, the same as the window at key 0.
    return qMax(0, tableIndexOf(widget));
}

bool WidgetLayoutMgr::CheckWidgetValid(QWidget* widget) const
{
    // Checks the client's list, so a window stays valid after swaps.
    return widget && m_listWidgets.contains(widget);
}

void WidgetLayoutMgr::GetAllWidgets(QList<QWidget*>& widgets)
{
    widgets.clear();
    // Follows table key order, so after swaps this is display order; destroyed windows are
    // skipped.
    for (const QPointer<QWidget>& widget : qAsConst(m_mapWidgets)) {
        if (widget)
            widgets.append(widget);
    }
}

void WidgetLayoutMgr::GetLayoutWidgets(QList<QWidget*>& widgets)
{
    widgets.clear();
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(m_eSplitType);
    if (!config) {
        qCWarning(lcLayouts, "CWidgetLayoutMgr::GetLayoutWidgets: pElementConfig == NULL");
        return;
    }
    // A negative count means all windows. Example: count 4 with 6 windows yields the live ones
    // among the first four of the list, not the table.
    const int count = config->m_iLayoutWndCount < 0 ? m_listWidgets.size() : config->m_iLayoutWndCount;
    for (int i = 0; i < qMin(count, m_listWidgets.size()); ++i) {
        if (m_listWidgets.at(i))
            widgets.append(m_listWidgets.at(i));
    }
}

QWidget* WidgetLayoutMgr::GetWidget(QWidget* widget, WidgetLayoutMgr::Direction direction) const
{
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(m_eSplitType);
    if (!config || !widget)
        return nullptr;
    const QVector<struLayoutElementData>& elements = config->m_vecElementItems;
    // The own element is the first whose table window is `widget`.
    auto own = std::find_if(elements.cbegin(), elements.cend(),
        [&](const struLayoutElementData& element) { return m_mapWidgets.value(element.iId) == widget; });
    // An element outside the grid (row or column -1 among them) has no neighbours.
    if (own == elements.cend() || !IsPlaceableElement(*own))
        return nullptr;
    const int count = elements.size();
    // qint64 so that stepping one past either end of int cannot overflow before the range check
    // below.
    qint64 index = own->iId;
    switch (direction) {
    case Left:
        // Left and Right step by element id and wrap over the element count, fillers included:
        // with 4 elements, id 0 Left gives 3 and id 3 Right gives 0.
        index = own->iId == 0 ? count - 1 : index - 1;
        break;
    case Right:
        index = own->iId == count - 1 ? 0 : index + 1;
        break;
    case Up:
    case Down:
        // Up takes the first placeable element covering own's column whose bottom edge meets own's
        // top row; Down takes the first whose top row is own's bottom edge. Example: own at row 2
        // span 1 matches row 1 span 1 or row 0 span 2 going Up, and row 3 going Down. With no
        // match the index stays own id, so `widget` itself comes back.
        for (const struLayoutElementData& element : elements) {
            if (!IsPlaceableElement(element) || !coversColumn(element, own->iColumn))
                continue;
            const bool above = direction == Up && element.iRow + element.iRowSpan == own->iRow;
            const bool below = direction == Down && element.iRow == own->iRow + own->iRowSpan;
            if (above || below) {
                index = element.iId;
                break;
            }
        }
        break;
    }
    if (index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max())
        return nullptr;
    return m_mapWidgets.value(int(index));
}

void WidgetLayoutMgr::GetWidgetSpan(QWidget* widget, int& rowSpan, int& columnSpan)
{
    // Both stay -1 when there is no definition or no element shows the widget.
    rowSpan = -1;
    columnSpan = -1;
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(m_eSplitType);
    if (!config || !widget)
        return;
    for (const struLayoutElementData& element : config->m_vecElementItems) {
        if (m_mapWidgets.value(element.iId) == widget) {
            rowSpan = element.iRowSpan;
            columnSpan = element.iColumnSpan;
            return;
        }
    }
}

void WidgetLayoutMgr::GetWidgetSpanByIndex(struSplitTypeData::SplitType type, int index, int& rowSpan, int& columnSpan)
{
    rowSpan = -1;
    columnSpan = -1;
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(type);
    if (!config)
        return;
    for (const struLayoutElementData& element : config->m_vecElementItems) {
        // Matches the element id directly in `type`'s definition, ignoring the table and any
        // swaps.
        if (element.iId == index) {
            rowSpan = element.iRowSpan;
            columnSpan = element.iColumnSpan;
            return;
        }
    }
}

int WidgetLayoutMgr::GetWndCountByType(struSplitTypeData::SplitType type)
{
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(type);
    return config ? config->m_iLayoutWndCount : 0;
}

QString WidgetLayoutMgr::GetLayoutNameByType(struSplitTypeData::SplitType type)
{
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(type);
    return config ? config->m_strLayoutName : QString(QLatin1String(""));
}

int WidgetLayoutMgr::GetVirtualWndCountByType(struSplitTypeData::SplitType type)
{
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(type);
    return config ? config->GetLayoutVirtualWndCount() : 0;
}

struSplitTypeData::SplitType WidgetLayoutMgr::GetSuitableLayoutType(int min, int max)
{
    // The default candidates are the registry's types, in the registry's order.
    return GetSuitableLayoutType(min, max, m_pLayoutElementMgr->m_vecSplitTypeOrder);
}

struSplitTypeData::SplitType WidgetLayoutMgr::GetSuitableLayoutType(
    int min, int max, QVector<struSplitTypeData::SplitType> types)
{
    struSplitTypeData::SplitType best = struSplitTypeData::SplitNone;
    if (max < min)
        return best;
    qint64 bestDistance = -1;
    for (struSplitTypeData::SplitType type : qAsConst(types)) {
        const int windows = GetWndCountByType(type);
        // A type without a definition counts 0 windows, so it qualifies only when min <= 0.
        if (windows < min || windows > max)
            continue;
        const qint64 distance = qint64(windows) - min;
        // Strict less keeps the first of equals. Example: min 5, max 9 and counts 4, 9, 6, 6 skip
        // the 4, take the 9 at distance 4, then the first 6 at distance 1.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = type;
        }
    }
    return best;
}

void WidgetLayoutMgr::GetCustomLayoutType(QVector<struSplitTypeData::SplitType>& types) const
{
    types.clear();
    // Follows the registry's order, keeping only the five user-defined types.
    for (struSplitTypeData::SplitType type : qAsConst(m_pLayoutElementMgr->m_vecSplitTypeOrder)) {
        if (m_listCustomSplitTypes.contains(type))
            types.append(type);
    }
}

bool WidgetLayoutMgr::ReLoadCustomLayout(const QString& path)
{
    // Removal comes first, so if the file fails to load the user-defined layouts stay removed.
    for (struSplitTypeData::SplitType type : qAsConst(m_listCustomSplitTypes))
        m_pLayoutElementMgr->DelLayoutElementConfig(type);
    return Load(path);
}

bool WidgetLayoutMgr::CustomLayoutConfigSaveAs(
    struSplitTypeData::SplitType source, struSplitTypeData::SplitType target, const QString& path)
{
    const LayoutElementConfig* config = m_pLayoutElementMgr->GetLayoutElementConfig(source);
    if (!config)
        return false;
    return LayoutFile::SaveCopy(path, *config, target);
}

} // namespace kivui
