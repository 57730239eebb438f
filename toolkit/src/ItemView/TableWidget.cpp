/*
 * Wraps a TreeViewModel that the widget creates and owns in a table interface addressed by
 * top-level row and column. The constructor installs the model through QTreeView::setModel because
 * the widget's own setModel ignores every model, which keeps the cast in treeModel() valid. Most
 * calls build index(row, column) under the root and read or write model roles, while flags go
 * through the TreeViewItem behind an index. Columns come into being on demand: SetText,
 * SetTextToolTip, SetItemWidget and InsertRow add the column they need, and SetColumnCount and
 * SetHeaderLabels insert labelled columns.
 */
#include "ItemView/TableWidget.h"

#include "ItemModel/ItemDataRole.h"
#include "ItemModel/TreeViewItem.h"
#include "ItemModel/TreeViewModel.h"

#include <QItemSelectionModel>

namespace kivui {

TableWidget::TableWidget(QWidget* parent)
    : TableView(parent)
{
    // The model is parented to the widget, so it is destroyed along with it.
    QTreeView::setModel(new TreeViewModel(this));
}

TableWidget::~TableWidget() = default;

void TableWidget::setModel(QAbstractItemModel*) { }

TreeViewModel* TableWidget::treeModel() const
{
    return static_cast<TreeViewModel*>(model());
}

QModelIndex TableWidget::GetIndex(int row, int column, const QModelIndex& parent)
{
    return model()->index(row, column, parent);
}

bool TableWidget::AddTopLevelItem()
{
    // Inserting at row 0 makes the new row the first.
    return model()->insertRows(0, 1);
}

int TableWidget::AddBottomLevelItem()
{
    // Example: with 3 rows, the new row is 3 and 3 is returned.
    const int row = model()->rowCount();
    return model()->insertRows(row, 1) ? row : -1;
}

void TableWidget::AddTopLevelItems(const QList<TreeViewItem*>& items) const
{
    // New items go after the last row, under the root.
    if (!items.isEmpty())
        treeModel()->insertRows(treeModel()->rowCount(), items, QModelIndex());
}

int TableWidget::TopLevelItemCount() const
{
    return model()->rowCount();
}

int TableWidget::GetRowCount()
{
    return model()->rowCount();
}

bool TableWidget::TakeBottomLevelRow()
{
    return model()->removeRows(model()->rowCount() - 1, 1);
}

QModelIndex TableWidget::InsertRow()
{
    const int row = model()->rowCount();
    if (!model()->insertRows(row, 1))
        return QModelIndex();
    // A table without columns has no cell to answer with: it gets its first
    // column now, as the first SetText on the row would give it.
    ensureColumn(0);
    return model()->index(row, 0);
}

// Rows are counted, not looked up through column 0: a table has rows before
// SetText gives it its columns.
bool TableWidget::isTopLevelRow(int row) const
{
    return row >= 0 && row < model()->rowCount();
}

int TableWidget::InsertItem(int row)
{
    // Only existing rows qualify, so with 3 rows InsertItem(3) returns -1; appending is left to
    // AddBottomLevelItem.
    if (!isTopLevelRow(row))
        return -1;
    model()->insertRows(row, 1);
    return row;
}

bool TableWidget::RemoveItem(int row)
{
    // An out-of-range row is refused before the model is asked.
    return isTopLevelRow(row) && model()->removeRows(row, 1);
}

void TableWidget::ensureColumn(int column)
{
    // Example: with 2 columns, column 1 asks for nothing and column 2 asks for insertColumns(2,
    // 1).
    if (column >= model()->columnCount())
        model()->insertColumns(column, 1);
}

void TableWidget::SetText(int row, int column, const QString& text)
{
    ensureColumn(column);
    const QModelIndex index = model()->index(row, column);
    // A row outside the model, or a column still missing after ensureColumn, writes nothing.
    if (!index.isValid())
        return;
    model()->setData(index, text, Qt::EditRole);
    model()->setData(index, text, Qt::ToolTipRole);
}

void TableWidget::SetTextToolTip(QModelIndex& index, const QString& text, const QString& tip)
{
    ensureColumn(index.column());
    // The cell is looked up again by the index's row, column and parent, so the write reaches this
    // model's cell at that position.
    const QModelIndex cell = model()->index(index.row(), index.column(), index.parent());
    if (!cell.isValid())
        return;
    model()->setData(cell, text, Qt::EditRole);
    model()->setData(cell, tip, Qt::ToolTipRole);
}

QString TableWidget::GetText(int row, int column)
{
    // A cell outside the model gives an empty string.
    return model()->index(row, column).data(Qt::DisplayRole).toString();
}

void TableWidget::SetMaxLength(int row, int column, int length)
{
    model()->setData(model()->index(row, column), length, Role::MaxLength);
}

void TableWidget::SetColumnCount(int count)
{
    QStringList labels;
    // Example: a count of 3 gives the labels "0", "1" and "2".
    for (int column = 0; column < count; ++column)
        labels << QString::number(column);
    SetHeaderLabels(labels);
}

void TableWidget::SetHeaderLabels(const QStringList& labels)
{
    for (int column = 0; column < labels.size(); ++column) {
        // Each label inserts a column at its own position, so labels A, B on a one-column table
        // give A, B with the old column last.
        model()->insertColumns(column, 1);
        writeLabel(column, labels.at(column));
    }
}

void TableWidget::SetHeaderLabel(int column, const QString& text)
{
    writeLabel(column, text);
}

void TableWidget::writeLabel(int column, const QString& text)
{
    // The tool tip and the display text get the same string.
    model()->setHeaderData(column, Qt::Horizontal, text, Qt::ToolTipRole);
    model()->setHeaderData(column, Qt::Horizontal, text, Qt::DisplayRole);
}

void TableWidget::SetHeaderCheckable(int column, bool checkable)
{
    model()->setHeaderData(column, Qt::Horizontal, checkable, Role::HeaderCheckable);
}

void TableWidget::SetHeaderCheckState(int column, bool checked)
{
    model()->setHeaderData(column, Qt::Horizontal, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    const QString label = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // Example: "  Name" becomes "Name"; a label without the two leading spaces stays as it is.
    if (label.startsWith(QLatin1String("  ")))
        model()->setHeaderData(column, Qt::Horizontal, label.mid(2), Qt::DisplayRole);
}

bool TableWidget::SetCheckState(int row, int column, bool checked)
{
    const QModelIndex index = model()->index(row, column);
    // An invalid cell gives false without any write.
    return index.isValid() && model()->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

int TableWidget::GetCheckState(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    // A valid cell without a check state reads 0, because an invalid QVariant converts to 0.
    return index.isValid() ? index.data(Qt::CheckStateRole).toInt() : -1;
}

void TableWidget::SetButtonState(int row, int column, const QPixmap& picture)
{
    const QModelIndex index = model()->index(row, column);
    // The delegate draws role Pixmap1 as the cell's first picture.
    if (index.isValid())
        model()->setData(index, picture, Role::Pixmap1);
}

void TableWidget::SetButtonState(int row, int column, const QString& text, const QPixmap& picture)
{
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return;
    model()->setData(index, picture, Role::Pixmap1);
    model()->setData(index, text, Qt::DisplayRole);
}

void TableWidget::SetItemWidget(int row, int column, QWidget* widget)
{
    // The column is made first, so a widget can go into a column that does not exist yet.
    ensureColumn(column);
    const QModelIndex index = model()->index(row, column);
    if (index.isValid())
        setIndexWidget(index, widget);
}

QWidget* TableWidget::GetItemWidget(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    return index.isValid() ? indexWidget(index) : nullptr;
}

Qt::ItemFlags TableWidget::GetFlags(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    // Flags come from the TreeViewItem for that column, not from index.flags().
    return index.isValid() ? treeModel()->GetItem(index)->GetFlags(column) : Qt::ItemFlags();
}

void TableWidget::SetFlags(int row, int column, Qt::ItemFlags flags)
{
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return;
    treeModel()->GetItem(index)->SetFlags(column, flags);
    // The item changed behind the model's back: let the views know.
    emit model()->dataChanged(index, index, { Role::ItemFlags });
}

TreeViewItem* TableWidget::GetItemFromIndex(const QModelIndex& index)
{
    return index.isValid() ? treeModel()->GetItem(index) : nullptr;
}

bool TableWidget::SetUserDefineData(int row, int column, const QVariant& value, int role)
{
    // Any role can be written; the result of the model's own setData is returned.
    return model()->setData(model()->index(row, column), value, role);
}

QVariant TableWidget::GetUserDefineData(int row, int column, int role)
{
    return model()->index(row, column).data(role);
}

void TableWidget::Clear()
{
    treeModel()->Clear();
}

int TableWidget::GetRowHeight(int x, int y)
{
    return rowHeight(indexAt(QPoint(x, y)));
}

QModelIndex TableWidget::SelectedModeIndex()
{
    // Returns the current index, which need not be among the selected ones.
    return selectionModel()->currentIndex();
}

} // namespace kivui
