/*
 * Draws a check box in every header section whose model header data holds a check state, and keeps
 * the check state of horizontal section 0 in step with the check states of the model's top-level
 * rows in column 0. setModel wires the model's dataChanged, rowsInserted and rowsRemoved signals
 * to slots. These slots refresh a CheckStateCache child, derive the header state with
 * StateFromRows, write it back into the model's header data with signals blocked, and emit
 * SignalCheckStateChanged. A release over the check indicator, when isCheckBoxClickable allows it,
 * emits SignalHeadClicked with the toggled state and, with auto-change on, writes that state into
 * every top-level row. Painting and click testing both build their item option with
 * InitStyleOptionViewItemV4, so the box is tested where it is drawn.
 */
#include "ItemView/HeaderView.h"

#include "Core/LumoraLogging_p.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemView/CheckStateCache_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

namespace kivui {

namespace {

// Room for the check box beside a checkable section's label, and the slack of a plain one.
const int kCheckBoxRoom = 22;
const int kPlainRoom = 4;

} // namespace

HeaderView::HeaderView(QWidget* parent)
    : HeaderView(Qt::Vertical, parent)
{
}

HeaderView::HeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
    , m_rowStates(new CheckStateCache(this))
{
    // The check-state signals can then be queued and spied on.
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    setStretchLastSection(true);
    // isCheckBoxClickable requires clickable sections, so turning this off also stops clicks on
    // the check box.
    setSectionsClickable(true);
}

HeaderView::~HeaderView() = default;

void HeaderView::SetAutoChangeCheckbox(bool bAuto)
{
    m_bAutoChangeCheckbox = bAuto;
}

Qt::CheckState HeaderView::StateFromRows(int checked, int rows, const QVariant& fullCount)
{
    // Zero checked wins even with zero rows. Example: 3 checked of 10 with fullCount 3 gives
    // Checked, and with fullCount invalid gives PartiallyChecked.
    if (checked == 0)
        return Qt::Unchecked;
    if (checked >= rows)
        return Qt::Checked;
    if (fullCount.isValid() && fullCount.toInt() == checked)
        return Qt::Checked;
    return Qt::PartiallyChecked;
}

void HeaderView::InitStyleOptionViewItemV4(QStyleOptionViewItem* option, int logicalIndex) const
{
    option->initFrom(this);
    if (model()) {
        const QVariant check = model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole);
        // A check state in the header data is what turns on the indicator; without it paintSection
        // leaves the section to QHeaderView.
        if (check.isValid()) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = static_cast<Qt::CheckState>(check.toInt());
        }
        const QVariant text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole);
        if (text.isValid() && !text.isNull()) {
            option->features |= QStyleOptionViewItem::HasDisplay;
            option->text = text.toString();
        }
        const QVariant alignment = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
        // Without alignment data the header's default alignment applies.
        option->displayAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
    }
    option->viewItemPosition = QStyleOptionViewItem::OnlyOne;
    // Viewport coordinates, so the rect matches the mouse positions tested in mouseReleaseEvent;
    // it spans the whole viewport across the section.
    const int position = sectionViewportPosition(logicalIndex);
    const int size = sectionSize(logicalIndex);
    if (orientation() == Qt::Horizontal)
        option->rect = QRect(position, 0, size, viewport()->height());
    else
        option->rect = QRect(0, position, viewport()->width(), size);
}

void HeaderView::setModel(QAbstractItemModel* newModel)
{
    // Setting the same model again would otherwise add duplicate connections.
    if (newModel == model())
        return;
    // The guarded pointer is null if the old model was destroyed, and then there is nothing to
    // disconnect.
    if (m_watchedModel) {
        disconnect(m_watchedModel, &QAbstractItemModel::dataChanged, this, &HeaderView::OnDataChanged);
        disconnect(m_watchedModel, &QAbstractItemModel::rowsRemoved, this, &HeaderView::OnUpdateCheckState);
        disconnect(m_watchedModel, &QAbstractItemModel::rowsInserted, this, &HeaderView::OnUpdateCheckState);
    }
    QHeaderView::setModel(newModel);
    m_watchedModel = newModel;
    // The cache follows the new model even when it is null.
    m_rowStates->SetModel(newModel);
    if (!newModel)
        return;
    connect(newModel, &QAbstractItemModel::dataChanged, this, &HeaderView::OnDataChanged);
    connect(newModel, &QAbstractItemModel::rowsRemoved, this, &HeaderView::OnUpdateCheckState);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, &HeaderView::OnUpdateCheckState);
    // Columns with Role::HeaderSectionWidth get that width, read as unsigned; the others keep
    // their size.
    for (int column = 0; column < newModel->columnCount(); ++column) {
        const QVariant width = newModel->headerData(column, Qt::Horizontal, Role::HeaderSectionWidth);
        if (width.isValid())
            resizeSection(column, static_cast<int>(width.toUInt()));
    }
}

void HeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // An invalid rect means there is nothing to draw.
    if (!rect.isValid())
        return;
    QStyleOptionViewItem itemOption;
    InitStyleOptionViewItemV4(&itemOption, logicalIndex);
    if (!(itemOption.features & QStyleOptionViewItem::HasCheckIndicator)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader headerOption;
    initStyleOption(&headerOption);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        headerOption.sortIndicator
            = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
    headerOption.rect = rect;
    headerOption.section = logicalIndex;
    // The header background and sort indicator are drawn first; then the item, with its check box
    // and text, is drawn over them.
    style()->drawControl(QStyle::CE_Header, &headerOption, painter, this);
    style()->drawControl(QStyle::CE_ItemViewItem, &itemOption, painter, this);
}

QSize HeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Only a negative base width is replaced.
    if (!model() || size.width() >= 0)
        return size;
    const QVariant fontData = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : this->font();
    font.setWeight(QFont::Bold);
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const bool checkable = model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole).isValid();
    // The width is the bold label's advance plus the style's header margin plus the extra room.
    // Example: a 60 px label with a 4 px margin gives 86 when checkable and 68 when plain.
    size.setWidth(QFontMetrics(font).horizontalAdvance(text) + style()->pixelMetric(QStyle::PM_HeaderMargin)
        + (checkable ? kCheckBoxRoom : kPlainRoom));
    return size;
}

bool HeaderView::isCheckBoxClickable() const
{
    // Always consults horizontal section 0, whichever section was clicked.
    return model() && sectionsClickable() && model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid()
        && model()->headerData(0, Qt::Horizontal, Role::HeaderCheckable).toBool();
}

void HeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isCheckBoxClickable()) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // The section under the pointer along the header's axis; -1 when there is none.
    const int section = logicalIndexAt(orientation() == Qt::Horizontal ? event->x() : event->y());
    QStyleOptionViewItem option;
    InitStyleOptionViewItemV4(&option, section);
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    // Outside the box the release keeps its usual effect: a section click, and a sort if sorting
    // is on.
    if (section < 0 || !box.contains(event->pos())) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // The press already put Qt's header into its pressed state; a release
    // outside every section ends it without a section click or a sort.
    QMouseEvent endPress(
        QEvent::MouseButtonRelease, QPointF(-1, -1), event->button(), event->buttons(), event->modifiers());
    QHeaderView::mouseReleaseEvent(&endPress);
    event->accept();

    // Only a fully checked header turns unchecked; unchecked and partially checked both become
    // checked.
    const bool checked = model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked;
    const Qt::CheckState newState = checked ? Qt::Unchecked : Qt::Checked;
    // A client's slot may delete the view.
    const QPointer<HeaderView> alive(this);
    emit SignalHeadClicked(newState);
    if (alive && m_bAutoChangeCheckbox)
        setRowsCheckState(newState);
}

// Called only after isCheckBoxClickable has confirmed a model.
void HeaderView::setRowsCheckState(Qt::CheckState state)
{
    QAbstractItemModel* rows = model();
    // Without this, each row's dataChanged would recompute the header state once per row.
    disconnect(rows, &QAbstractItemModel::dataChanged, this, &HeaderView::OnDataChanged);
    for (int row = 0; row < rows->rowCount(); ++row)
        rows->setData(rows->index(row, 0), state, Qt::CheckStateRole);
    connect(rows, &QAbstractItemModel::dataChanged, this, &HeaderView::OnDataChanged);
    // The cache is rebuilt and the header state derived once, after every row is written.
    m_rowStates->Clear();
    OnUpdateCheckState();
}

void HeaderView::OnDataChanged(const QModelIndex& miIndex, const QModelIndex& miBottomRight)
{
    // Only top-level column-0 changes reach the cache. With the default bottom-right (row -1) and
    // top row 3, qMax gives 3, so only row 3 is refreshed.
    if (!miIndex.parent().isValid() && miIndex.column() == 0)
        m_rowStates->Refresh(QModelIndex(), miIndex.row(), qMax(miIndex.row(), miBottomRight.row()));
    // Changes whose top-left carries no check state leave the header state alone.
    if (miIndex.data(Qt::CheckStateRole).isValid())
        OnUpdateCheckState();
}

void HeaderView::OnUpdateCheckState()
{
    QAbstractItemModel* rows = model();
    if (!rows)
        return;
    const QVariant current = rows->headerData(0, Qt::Horizontal, Qt::CheckStateRole);
    // A model without a section-0 check state has no header box to update.
    if (!current.isValid())
        return;
    const CheckStateCache::Counts counts = m_rowStates->GetCounts(QModelIndex());
    const Qt::CheckState state
        = StateFromRows(counts.checked, counts.rows, rows->headerData(0, Qt::Horizontal, Role::HeaderCheckCount));
    // An unchanged state emits nothing.
    if (state == current.toInt())
        return;
    // Blocking keeps headerDataChanged from going out, and the model's previous blocked state is
    // restored afterwards.
    const bool wasBlocked = rows->blockSignals(true);
    rows->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
    rows->blockSignals(wasBlocked);
    // With the model's signals blocked, the header gets no notice of the new header data and must
    // repaint itself.
    viewport()->update();
    qCDebug(lcViews) << "header check state" << state;
    emit SignalCheckStateChanged(state);
}

} // namespace kivui
