#include "ItemView/TableView.h"

#include "ItemModel/ItemDataRole.h"
#include "ItemView/TableDelegate.h"

#include <QMouseEvent>

namespace kivui {

TableView::TableView(QWidget* parent)
    : AbstractItemView(parent)
{
    // The table delegate takes the base delegate's place.
    QAbstractItemDelegate* base = itemDelegate();
    setItemDelegate(new TableDelegate(this));
    delete base;
    setIndentation(0);
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(false);
}

TableView::~TableView() = default;

bool TableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Qt offers every press to edit() with NoEditTriggers; a cell marked
    // editable in role 31 takes it as if it were a double click.
    if (trigger == NoEditTriggers && event && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && (index.data(Role::ItemFlags).toInt() & Qt::ItemIsEditable)) {
        trigger = DoubleClicked;
    }
    return QAbstractItemView::edit(index, trigger, event);
}

} // namespace kivui
