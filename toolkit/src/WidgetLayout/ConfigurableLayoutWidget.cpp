/*
 * Edits a user-defined layout as a grid of cells and keeps a registry of the layouts read from one
 * file through LayoutFile. Loading a layout or setting up a grid fixes rows, columns and cell size
 * and fills m_vecRects, and it copies the cells to m_vecSavedRects so IsChanged() starts false. A
 * mouse drag records a press point and a current point and marks the unit cells under them as the
 * selection. ExecOpeartion then merges or splits the cells spanned by those two points. Save
 * writes only the cell positions into the file under the current layout's type.
 */
#include "WidgetLayout/ConfigurableLayoutWidget.h"

#include "Core/LumoraLogging_p.h"
#include "WidgetLayout/LayoutElementConfig_p.h"
#include "WidgetLayout/LayoutElementMgr.h"
#include "WidgetLayout/LayoutFile_p.h"
#include "WidgetLayout/RectData_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace kivui {
namespace {

// The drag follows the pointer only this far inside the widget's edges.
constexpr int kInnerLeftTop = 10;
// With a 676 x 450 widget the drag follows the pointer from (10, 10) to (655, 429).
constexpr int kInnerRightBottom = 20;

// Counts the comma-separated parts of a stretch string: "1,1,2" gives 3, and an empty string gives
// 1, its one empty part.
int stretchParts(const QString& text)
{
    return text.split(QLatin1Char(',')).size();
}

} // namespace

ConfigurableLayoutWidget::ConfigurableLayoutWidget(QWidget* parent)
    : QWidget(parent)
    , m_pRubberBand(new QRubberBand(QRubberBand::Rectangle, this))
    , m_pLayoutElementMgr(new LayoutElementMgr)
{
    // The band shows only between a press and its release.
    m_pRubberBand->hide();
}

ConfigurableLayoutWidget::~ConfigurableLayoutWidget() = default;

bool ConfigurableLayoutWidget::Init(const QString& path)
{
    // An empty path returns before m_strFilePath is touched, so the earlier file stays in use.
    if (path.isEmpty())
        return false;
    m_strFilePath = path;
    return LoadConfig();
}

bool ConfigurableLayoutWidget::LoadConfig()
{
    // m_pCurConfig is taken from the registry, so it is reset whenever the registry is emptied.
    m_pLayoutElementMgr->Clear();
    m_pCurConfig = nullptr;
    return LayoutFile::Load(m_strFilePath, *m_pLayoutElementMgr, LayoutFile::Entries::Configurable);
}

void ConfigurableLayoutWidget::GetCustomLayoutConfigs(QVector<LayoutConfigStruct>& configs)
{
    QVector<LayoutElementConfig*> held;
    m_pLayoutElementMgr->GetLayoutElementConfigs(held);
    // Appends to `configs` without clearing it first.
    for (const LayoutElementConfig* config : qAsConst(held))
        configs.append(LayoutConfigStruct { config->m_strLayoutName, config->m_eLayoutSplitType });
}

void ConfigurableLayoutWidget::setGrid(int rows, int columns)
{
    // The signal goes out before the fields change, so a slot that reads RowCount() still sees the
    // old grid. It is only sent when a count differs.
    if (rows != m_iRows || columns != m_iColumns)
        emit SignalRowColChanged(rows, columns);
    m_iRows = rows;
    m_iColumns = columns;
    // The cell size comes from the widget's size at this moment; a later resize leaves it as it
    // is.
    const QSize cell = LayoutGrid::CellSize(size(), rows, columns);
    m_iCellWidth = cell.width();
    m_iCellHeight = cell.height();
}

void ConfigurableLayoutWidget::LoadLayoutElementConfig(struSplitTypeData::SplitType type)
{
    // A failed read has already emptied the registry and dropped the current layout, but the cells
    // on show stay.
    if (!LoadConfig())
        return;
    m_pCurConfig = m_pLayoutElementMgr->GetLayoutElementConfig(type);
    if (!m_pCurConfig)
        return;
    m_vecRects.clear();
    m_rectSelection = QRect();
    // Each count is the number of stretch parts, capped at MaxLayoutGridSpan: "1,1,1" and
    // "1,1,1,1" give 3 rows and 4 columns.
    setGrid(qMin(stretchParts(m_pCurConfig->m_strLayoutRowstretch), MaxLayoutGridSpan),
        qMin(stretchParts(m_pCurConfig->m_strLayoutColumnstretch), MaxLayoutGridSpan));
    for (const struLayoutElementData& element : qAsConst(m_pCurConfig->m_vecElementItems)) {
        // Elements that run past the grid are dropped, not clipped: in a 3-row grid, row 2 with a
        // row span of 2 reaches 4 and is skipped.
        if (!IsPlaceableElement(element) || element.iRow + element.iRowSpan > m_iRows
            || element.iColumn + element.iColumnSpan > m_iColumns) {
            qCWarning(lcLayouts).nospace() << "Layout " << int(type) << ": element at row " << element.iRow
                                           << ", column " << element.iColumn << " spanning " << element.iRowSpan
                                           << " x " << element.iColumnSpan << " lies outside its grid; skipped";
            continue;
        }
        m_vecRects.append(
            LayoutGrid::MakeCell(element.iRow, element.iColumn, element.iRowSpan, element.iColumnSpan, cellSize()));
    }
    // Taking the loaded cells as the saved state makes IsChanged() false until the user edits.
    m_vecSavedRects = m_vecRects;
    update();
}

void ConfigurableLayoutWidget::SetRowColParam(int rows, int columns)
{
    // Counts below 1 change nothing, not even the selection.
    if (rows < 1 || columns < 1)
        return;
    m_vecRects.clear();
    m_rectSelection = QRect();
    setGrid(rows, columns);
    m_vecRects = LayoutGrid::UnitGrid(rows, columns, cellSize());
    m_vecSavedRects = m_vecRects;
    update();
}

struSplitTypeData::SplitType ConfigurableLayoutWidget::AddLayoutElementConfig(int rows, int columns)
{
    const struSplitTypeData::SplitType type = GetNewCustomLayoutType();
    // Without a free type the grid and the registry stay as they were.
    if (type == struSplitTypeData::SplitNone)
        return type;
    SetRowColParam(rows, columns);
    auto* config = new LayoutElementConfig;
    config->SetLayoutSplitType(type);
    // The layout goes into the registry only; Save() is what writes it to the file.
    m_pLayoutElementMgr->AddLayoutElementConfig(config);
    m_pCurConfig = config;
    return type;
}

struSplitTypeData::SplitType ConfigurableLayoutWidget::GetNewCustomLayoutType()
{
    // The cap counts entries of any type. Below it, the first user-defined type missing from the
    // registry is taken: with 201 and 203 held, 202 is used.
    if (m_pLayoutElementMgr->m_mapElementConfig.size() >= 5)
        return struSplitTypeData::SplitNone;
    for (int type = struSplitTypeData::UserDefined1; type <= struSplitTypeData::UserDefined5; ++type) {
        if (!m_pLayoutElementMgr->GetLayoutElementConfig(struSplitTypeData::SplitType(type)))
            return struSplitTypeData::SplitType(type);
    }
    return struSplitTypeData::SplitNone;
}

bool ConfigurableLayoutWidget::Save(const QString& name)
{
    if (!m_pCurConfig)
        return false;
    return SaveConfig(name, m_pCurConfig->m_eLayoutSplitType);
}

bool ConfigurableLayoutWidget::SaveConfig(const QString& name, struSplitTypeData::SplitType type)
{
    // Only the grid positions and spans are written; each cell's pixel rectangle and merge flag
    // are not.
    QVector<struLayoutElementData> cells;
    cells.reserve(m_vecRects.size());
    for (const RectData& rect : qAsConst(m_vecRects)) {
        struLayoutElementData cell;
        cell.iRow = rect.iRow;
        cell.iColumn = rect.iColumn;
        cell.iRowSpan = rect.iRowSpan;
        cell.iColumnSpan = rect.iColumnSpan;
        cells.append(cell);
    }
    if (!LayoutFile::SaveGrid(m_strFilePath, name, type, m_iRows, m_iColumns, cells))
        return false;
    // The saved copy changes only after a successful write, so after a failure IsChanged() stays
    // true.
    m_vecSavedRects = m_vecRects;
    return true;
}

bool ConfigurableLayoutWidget::RemoveLayoutElementConfig(struSplitTypeData::SplitType type)
{
    // The file is changed first, and the registry only once that succeeds, so the two stay in
    // step.
    if (!LayoutFile::RemoveEntry(m_strFilePath, type))
        return false;
    // The current pointer is cleared before the registry deletes that layout.
    if (m_pCurConfig == m_pLayoutElementMgr->GetLayoutElementConfig(type))
        m_pCurConfig = nullptr;
    m_pLayoutElementMgr->DelLayoutElementConfig(type);
    return true;
}

void ConfigurableLayoutWidget::ExecOpeartion(ConfigurableLayoutWidget::OpeartionType operation)
{
    m_eOperation = operation;
    ProcessDrawLogic();
}

bool ConfigurableLayoutWidget::IsChanged()
{
    return m_vecRects != m_vecSavedRects;
}

QRect ConfigurableLayoutWidget::ConfigedRectContainPoint(const QPoint& point)
{
    for (const RectData& cell : qAsConst(m_vecRects)) {
        // Only merged cells count here: a point over a unit cell gives a null rectangle.
        if (cell.bMerged && cell.rect.contains(point))
            return cell.rect;
    }
    return QRect();
}

RectData ConfigurableLayoutWidget::OrgRectContainPoint(const QPoint& point)
{
    return LayoutGrid::UnitCellAt(m_vecRects, point, cellSize());
}

void ConfigurableLayoutWidget::ProcessDrawLogic()
{
    // The operation works from the press and current points, not from m_rectSelection. When it
    // fails, both points and the selection stay so the user can try again.
    if (!LayoutGrid::ApplyOperation(
            m_vecRects, m_ptPress, m_ptCurrent, m_eOperation == Merge, cellSize(), m_iRows, m_iColumns)) {
        update();
        return;
    }
    // On success the selection and both points are cleared, so the red frame no longer marks cells
    // that have changed.
    m_rectSelection = QRect();
    m_ptPress = QPoint(0, 0);
    m_ptCurrent = QPoint(0, 0);
    update();
}

void ConfigurableLayoutWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Without mouse tracking, Qt sends move events only while a button is held, so a drag gets
    // moves and hovering does not.
    if (hasMouseTracking())
        setMouseTracking(false);
    m_ptPress = event->pos();
    m_ptCurrent = event->pos();
    m_pRubberBand->setGeometry(QRect(m_ptPress, QSize(-1, -1)));
    m_pRubberBand->show();
    m_bPressed = true;
}

void ConfigurableLayoutWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // A move with no press recorded by this widget leaves the selection alone.
    if (!m_bPressed)
        return;
    const QRect inner(QPoint(kInnerLeftTop, kInnerLeftTop),
        QPoint(width() - kInnerRightBottom - 1, height() - kInnerRightBottom - 1));
    // A pointer outside the inner rectangle leaves m_ptCurrent at the last point inside it, so the
    // drag's end stays over the grid.
    if (!inner.contains(event->pos()))
        return;
    m_ptCurrent = event->pos();
    m_pRubberBand->setGeometry(QRect(m_ptPress, m_ptCurrent).normalized());
}

void ConfigurableLayoutWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_bPressed)
        return;
    m_pRubberBand->hide();
    m_bPressed = false;
    // Mouse tracking comes back on after the drag, undoing the change made in the press handler.
    if (!hasMouseTracking())
        setMouseTracking(true);
    const RectData first = OrgRectContainPoint(m_ptPress);
    const RectData second = OrgRectContainPoint(m_ptCurrent);
    // If either end lies on no unit cell, the earlier selection stays.
    if (first.rect.isNull() || second.rect.isNull())
        return;
    // The selection is the bounding rectangle of the two unit cells: row 0 column 0 and row 1
    // column 2 give two rows by three columns.
    const QRect selection = first.rect.united(second.rect);
    if (selection != m_rectSelection) {
        m_rectSelection = selection;
        update();
    }
}

void ConfigurableLayoutWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setBrush(QColor(49, 49, 49));
    painter.drawRect(rect());
    painter.setBrush(Qt::NoBrush);

    // A pen width of 0 draws a cosmetic one-pixel line.
    const QPen gridPen(QBrush(QColor(35, 35, 35)), 0, Qt::DashDotDotLine);
    const QPen cellPen(QBrush(QColor(35, 35, 35)), 2, Qt::SolidLine);
    const QPen selectionPen(QBrush(QColor(213, 65, 65)), 2, Qt::SolidLine);
    for (const RectData& cell : qAsConst(m_vecRects)) {
        if (!cell.rect.isValid())
            continue;
        if (cell.bMerged) {
            // One window over several cells: lighter than the single cells,
            // which the dashed lines of its cells alone barely set apart.
            painter.fillRect(cell.rect, QColor(72, 80, 90));
            painter.setPen(gridPen);
            // The dashed outlines show which unit cells the merged cell covers.
            for (const RectData& unit : LayoutGrid::UnitCellsOf(cell, cellSize()))
                painter.drawRect(unit.rect);
        }
        painter.setPen(cellPen);
        painter.drawRect(cell.rect);
    }
    // During a drag the rubber band shows the selection; the red frame appears only once the drag
    // is over.
    if (!m_bPressed && !m_rectSelection.isNull()) {
        painter.setPen(selectionPen);
        painter.drawRect(m_rectSelection);
    }
}

} // namespace kivui
