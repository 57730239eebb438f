#include "DeviceList/DeviceCardList.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Hiding the widget that has the keyboard focus makes Qt walk the window's
// focus chain, through every card, for the next widget to take it. Nothing in
// a card that goes out of sight or away keeps the focus.
void dropFocusFrom(QWidget* card)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == card || card->isAncestorOf(focus)))
        focus->clearFocus();
}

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
    // setItemWidget shows the card; the layout the view has scheduled shows
    // it again if its row is in sight.
    card->hide();
    return row;
}

bool DeviceCardList::laidOut() const
{
    const int rows = count();
    return rows > 0 && visualRect(model()->index(0, 0)).isValid()
        && visualRect(model()->index(rows - 1, 0)).isValid();
}

std::pair<int, int> DeviceCardList::shownRows() const
{
    const int rows = count();
    const auto place = [this](int row) { return visualRect(model()->index(row, 0)); };
    // The rows run from top to bottom: the first one reaching into the
    // viewport, and the first one below it.
    const QRect sight = viewport()->rect();
    int low = 0;
    int high = rows;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (place(middle).bottom() < sight.top())
            low = middle + 1;
        else
            high = middle;
    }
    const int first = low;
    high = rows;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (place(middle).top() <= sight.bottom())
            low = middle + 1;
        else
            high = middle;
    }
    return { std::max(0, first - 1), std::min(rows - 1, low) };
}

void DeviceCardList::updateEditorGeometries()
{
    // QListView::rowsInserted has scheduled a layout of all rows; it places the
    // appended row's card together with the others.
    if (m_appending)
        return;
    // Between a change of the rows and the layout the view has scheduled for
    // it there is nothing to place yet. The cards in sight stay as they are:
    // hidden now, they would be shown again by that layout, and every label of
    // them drawn afresh.
    if (!laidOut())
        return;
    QVector<QPointer<QWidget>> shown;
    const auto [first, last] = shownRows();
    QStyleOptionViewItem option = viewOptions();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        QWidget* card = indexWidget(index);
        if (!card)
            continue;
        option.rect = visualRect(index);
        itemDelegate()->updateEditorGeometry(card, option, index);
        card->show();
        shown.append(card);
    }
    for (const QPointer<QWidget>& card : qAsConst(m_shownCards)) {
        if (card && !shown.contains(card)) {
            dropFocusFrom(card);
            card->hide();
        }
    }
    m_shownCards = shown;
}

void DeviceCardList::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    updateEditorGeometries();
}

void DeviceCardList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= start && current.row() <= end)
        selectionModel()->clear();
    for (int row = start; row <= end; ++row) {
        if (QWidget* card = indexWidget(model()->index(row, 0, parent)))
            dropFocusFrom(card);
    }
    QListWidget::rowsAboutToBeRemoved(parent, start, end);
}

bool DeviceCardList::eventFilter(QObject* watched, QEvent* event)
{
    // The view makes the row of a card that takes the focus current, and
    // scrolls to it.
    if (event->type() == QEvent::FocusIn && watched->parent() == viewport())
        return false;
    return QListWidget::eventFilter(watched, event);
}
