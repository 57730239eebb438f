/*
 * Gives a QListView the toolkit's scroll bars and emits SignalModelChanged after every setModel
 * call, even when the model is unchanged.
 */
#include "ItemView/ListView.h"

#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"

namespace kivui {

ListView::ListView(QWidget* parent)
    : QListView(parent)
{
    setHorizontalScrollBar(new HorScrollBar());
    setVerticalScrollBar(new VerScrollBar());
    ensurePolished();
}

ListView::~ListView() = default;

void ListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    emit SignalModelChanged();
}

} // namespace kivui
