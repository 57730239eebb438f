/*
 * Lets clients fill a list with arbitrary widgets instead of items. Each cell is recorded in a map
 * keyed by its address, together with its list item and size; lookups, size changes and removal
 * all go through that map. Adding a cell shows it on a fresh item and watches for its destruction.
 * Removing a cell detaches it, deletes the item and schedules the widget's deletion. Item signals
 * are relayed with the item's widget in place of the item, and each change of the contents ends
 * with countChanged.
 */
#include "ItemView/CellListWidget.h"

#include "Core/LumoraLogging_p.h"
#include "ShareTools/ShareTools.h"

namespace kivui {

CellListWidget::CellListWidget(QWidget* parent)
    : ListWidget(parent)
{
    // Each relay turns the item into its widget; an item without a widget is reported as null.
    connect(this, &QListWidget::itemPressed, this, &CellListWidget::onItemPressed);
    connect(this, &QListWidget::itemClicked, this, &CellListWidget::onItemClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &CellListWidget::onItemDoubleClicked);
    connect(this, &QListWidget::itemActivated, this, &CellListWidget::onItemActivated);
    connect(this, &QListWidget::itemEntered, this, &CellListWidget::onItemEntered);
    connect(this, &QListWidget::itemChanged, this, &CellListWidget::onItemChanged);
    connect(this, &QListWidget::currentItemChanged, this, &CellListWidget::onCurrentItemChanged);
}

CellListWidget::~CellListWidget()
{
    // The cells die with the viewport, after this list is no list any more.
    for (const ListCellInfo& info : qAsConst(m_mapCells))
        disconnect(info.widget, &QObject::destroyed, this, nullptr);
}

unsigned long CellListWidget::keyOf(QWidget* cell)
{
    // The address is the key, so a widget can be a cell at most once, and the map iterates in
    // address order.
    return static_cast<unsigned long>(ShareTools::getPointerAddress(cell));
}

QWidget* CellListWidget::cellOf(QListWidgetItem* item) const
{
    return item ? itemWidget(item) : nullptr;
}

void CellListWidget::showCell(QListWidgetItem* item, QWidget* cell, QSize size)
{
    const unsigned long key = keyOf(cell);
    m_mapCells.insert(key, ListCellInfo { cell, item, size });
    setItemWidget(item, cell);
    // The size is kept both in the record and as the item's size hint, which the list uses for the
    // row's size.
    item->setData(Qt::SizeHintRole, size);
    // A cell the client deletes leaves the list. The key is taken now: the
    // dying object is no widget any more when the signal comes.
    connect(cell, &QObject::destroyed, this, [this, key] { dropDeletedCell(key); });
}

void CellListWidget::releaseCell(QWidget* cell)
{
    // The destroyed connection is cut first, so the later deletion does not run dropDeletedCell
    // for a cell that already left the map.
    disconnect(cell, &QObject::destroyed, this, nullptr);
    cell->deleteLater();
}

void CellListWidget::dropDeletedCell(unsigned long key)
{
    const auto it = m_mapCells.find(key);
    if (it == m_mapCells.end())
        return;
    QListWidgetItem* item = it->item;
    m_mapCells.erase(it);
    delete takeItem(row(item));
    emit countChanged(count());
}

bool CellListWidget::addCell(QWidget* cell, QSize size)
{
    if (!cell || m_mapCells.contains(keyOf(cell)))
        return false;
    // Giving the list as the item's parent appends the item as the last row.
    auto* item = new QListWidgetItem(QString(), this);
    showCell(item, cell, size);
    emit countChanged(count());
    return true;
}

template <typename Container> void CellListWidget::addCellList(const Container& cells, QSize size)
{
    if (cells.isEmpty())
        return;
    // Blocking silences each addCell's own countChanged and any other signal the list sends
    // meanwhile. The earlier blocking state is then restored, and a single countChanged reports
    // the final count. Null and duplicate widgets are skipped by addCell.
    const bool wasBlocked = blockSignals(true);
    for (QWidget* cell : cells)
        addCell(cell, size);
    blockSignals(wasBlocked);
    emit countChanged(count());
}

void CellListWidget::addCells(const QVector<QWidget*>& cells, QSize size)
{
    addCellList(cells, size);
}

void CellListWidget::addCells(const QList<QWidget*>& cells, QSize size)
{
    addCellList(cells, size);
}

bool CellListWidget::insertCell(int row, QWidget* cell, QSize size)
{
    // A widget shown twice would leave one item without its widget and a stale map entry.
    if (!cell || m_mapCells.contains(keyOf(cell))) {
        qCWarning(lcViews) << "CellListWidget::insertCell: the widget is already in the list" << cell;
        return false;
    }
    auto* item = new QListWidgetItem();
    insertItem(row, item);
    showCell(item, cell, size);
    emit countChanged(count());
    return true;
}

void CellListWidget::removeCell(QWidget* cell)
{
    const auto it = m_mapCells.find(keyOf(cell));
    // A null or unknown widget is ignored, and no signal is sent.
    if (!cell || it == m_mapCells.end())
        return;
    QListWidgetItem* item = it->item;
    // Order of removal: the widget is detached from the item, the item leaves the list, the map
    // entry and the item go, and finally the widget is released for deferred deletion.
    removeItemWidget(item);
    takeItem(row(item));
    m_mapCells.erase(it);
    delete item;
    releaseCell(cell);
    // Laid out again once control is back in the event loop: cells removed
    // one after another cost one layout of the list, not one each.
    scheduleDelayedItemsLayout();
    emit countChanged(count());
}

void CellListWidget::removeCell(int row)
{
    QListWidgetItem* item = this->item(row);
    if (!item)
        return;
    QWidget* cell = itemWidget(item);
    // A row without a widget looks up the key of null, which no cell has, so only the item is
    // deleted.
    m_mapCells.remove(keyOf(cell));
    delete item;
    if (cell)
        releaseCell(cell);
    emit countChanged(count());
}

void CellListWidget::clearCell()
{
    // With no cells nothing is cleared and no countChanged is sent.
    if (m_mapCells.isEmpty())
        return;
    // Rows are taken from the top until none remain. The recorded cells are released afterwards,
    // and then the map is emptied.
    while (count() > 0)
        delete takeItem(0);
    for (const ListCellInfo& info : qAsConst(m_mapCells))
        releaseCell(info.widget);
    m_mapCells.clear();
    emit countChanged(count());
}

QWidget* CellListWidget::currentCell() const
{
    if (m_mapCells.isEmpty())
        return nullptr;
    // Null also when there is no current item or it has no widget.
    return cellOf(currentItem());
}

void CellListWidget::setCurrentCell(QWidget* cell)
{
    const auto it = m_mapCells.constFind(keyOf(cell));
    if (cell && it != m_mapCells.constEnd())
        setCurrentItem(it->item);
}

QWidget* CellListWidget::cellAt(const QPoint& point) const
{
    return cellOf(itemAt(point));
}

void CellListWidget::setSizeHint(QWidget* cell, QSize size)
{
    const auto it = m_mapCells.find(keyOf(cell));
    if (!cell || it == m_mapCells.end())
        return;
    it->size = size;
    it->item->setData(Qt::SizeHintRole, size);
}

void CellListWidget::setSizeHint(QSize size)
{
    // Every cell gets the same size, both in its record and on its item.
    for (ListCellInfo& info : m_mapCells) {
        info.size = size;
        info.item->setData(Qt::SizeHintRole, size);
    }
}

QList<QWidget*> CellListWidget::cellList() const
{
    QList<QWidget*> cells;
    for (const ListCellInfo& info : m_mapCells)
        cells << info.widget;
    return cells;
}

void CellListWidget::onItemPressed(QListWidgetItem* cell)
{
    emit cellPressed(cellOf(cell));
}

void CellListWidget::onItemClicked(QListWidgetItem* cell)
{
    emit cellClicked(cellOf(cell));
}

void CellListWidget::onItemDoubleClicked(QListWidgetItem* cell)
{
    emit cellDoubleClicked(cellOf(cell));
}

void CellListWidget::onItemActivated(QListWidgetItem* cell)
{
    emit cellActivated(cellOf(cell));
}

void CellListWidget::onItemEntered(QListWidgetItem* cell)
{
    emit cellEntered(cellOf(cell));
}

void CellListWidget::onItemChanged(QListWidgetItem* cell)
{
    emit cellChanged(cellOf(cell));
}

void CellListWidget::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    emit currentCellChanged(cellOf(current), cellOf(previous));
}

} // namespace kivui
