#include "DeviceList/DeviceCardList.h"

#include <QStyledItemDelegate>

namespace {

// A card takes its row's rectangle as it is. The styled delegate would lay out
// an item text and icon first, for every card of the list, each time the list
// changes.
class CardRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Setting even an unchanged geometry marks the covered parts of the
        // list for recomputation over all cards at the next paint.
        if (editor->geometry() != option.rect)
            editor->setGeometry(option.rect);
    }
};

} // namespace

DeviceCardList::DeviceCardList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new CardRowDelegate(this));
}

QListWidgetItem* DeviceCardList::appendCard(QWidget* card, const QSize& rowSize)
{
    auto* row = new QListWidgetItem;
    row->setSizeHint(rowSize);
    m_appending = true;
    addItem(row);
    m_appending = false;
    setItemWidget(row, card);
    return row;
}

void DeviceCardList::updateEditorGeometries()
{
    // QListView::rowsInserted has scheduled a layout of all rows; it places the
    // appended row's card together with the others.
    if (!m_appending)
        QListWidget::updateEditorGeometries();
}
