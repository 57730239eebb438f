#include "DeviceList/DeviceCardList.h"

#include <QApplication>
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

void putAway(QWidget* card)
{
    dropFocusFrom(card);
    card->hide();
}

constexpr int CardRowType = QListWidgetItem::UserType + 1;

// A row and its card: the card goes with the row, out of sight at once and
// deleted once control is back in the event loop.
class CardRow : public QListWidgetItem
{
public:
    explicit CardRow(QWidget* card)
        : QListWidgetItem(nullptr, CardRowType)
        , m_card(card)
    {
    }
    ~CardRow() override
    {
        if (m_card) {
            putAway(m_card);
            m_card->deleteLater();
        }
    }
    CardRow(const CardRow&) = delete;
    CardRow& operator=(const CardRow&) = delete;

    QWidget* card() const { return m_card; }

private:
    QPointer<QWidget> m_card;
};

// A row is as large as the size hint the list keeps for it.
class CardRowDelegate : public QStyledItemDelegate
{
public:
    explicit CardRowDelegate(DeviceCardList* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return m_list->rowSize(index);
    }

private:
    DeviceCardList* m_list;
};

} // namespace

DeviceCardList::DeviceCardList(QWidget* parent)
    : QListWidget(parent)
    , m_shelf(new QWidget(this))
{
    setItemDelegate(new CardRowDelegate(this));
    m_shelf->hide();
}

QListWidgetItem* DeviceCardList::appendCard(QWidget* card, const QSize& rowSize)
{
    auto* row = new CardRow(card);
    row->setSizeHint(rowSize);
    m_rowSizes.append(rowSize);
    m_appending = true;
    addItem(row);
    m_appending = false;
    // Out of sight until a layout finds its row in the viewport.
    card->setParent(m_shelf);
    return row;
}

QWidget* DeviceCardList::card(const QListWidgetItem* row) const
{
    if (!row || row->listWidget() != this || row->type() != CardRowType)
        return nullptr;
    return static_cast<const CardRow*>(row)->card();
}

QSize DeviceCardList::rowSize(const QModelIndex& index) const
{
    // Rows added or removed other than through this class leave the kept
    // sizes behind; the items know theirs.
    if (m_rowSizes.size() != count())
        return index.data(Qt::SizeHintRole).toSize();
    return m_rowSizes.at(index.row());
}

void DeviceCardList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    if (m_rowSizes.size() == count() && (roles.isEmpty() || roles.contains(Qt::SizeHintRole))) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            m_rowSizes[row] = item(row)->sizeHint();
    }
    QListWidget::dataChanged(topLeft, bottomRight, roles);
}

void DeviceCardList::reset()
{
    m_rowSizes.clear();
    QListWidget::reset();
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
    for (int row = first; row <= last; ++row) {
        QWidget* rowCard = card(item(row));
        if (!rowCard)
            continue;
        if (rowCard->parentWidget() != viewport())
            rowCard->setParent(viewport());
        const QRect place = visualRect(model()->index(row, 0));
        // Setting even an unchanged geometry marks the covered parts of the
        // list for recomputation over all cards at the next paint.
        if (rowCard->geometry() != place)
            rowCard->setGeometry(place);
        rowCard->show();
        shown.append(rowCard);
    }
    for (const QPointer<QWidget>& shownCard : qAsConst(m_shownCards)) {
        if (shownCard && !shown.contains(shownCard)) {
            putAway(shownCard);
            shownCard->setParent(m_shelf);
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
    if (!parent.isValid()) {
        for (int row = start; row <= end; ++row) {
            if (QWidget* rowCard = card(item(row)))
                putAway(rowCard);
        }
        if (m_rowSizes.size() == count())
            m_rowSizes.remove(start, end - start + 1);
    }
    QListWidget::rowsAboutToBeRemoved(parent, start, end);
}
