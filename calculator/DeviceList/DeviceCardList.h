#ifndef DEVICECARDLIST_H
#define DEVICECARDLIST_H

#include <QListWidget>
#include <QPointer>
#include <QVector>

class QSize;

// The device list's view: a QListWidget whose rows hold nothing but their cards.
//
// The list places the cards itself instead of making them item widgets
// (QListWidget::setItemWidget). Qt keeps a persistent index and an editor entry
// for every item widget and walks all of them on each insertion or removal, so
// with thousands of groups every addition and deletion cost a pass over all
// cards. Each row owns its card, and the card goes with its row (scheduled for
// deletion, so a card may ask for its own removal from its button).
//
// Only the cards of the rows in the viewport, and one row on either side, are
// placed and shown, as children of the viewport; the others wait, hidden, in a
// widget of their own. Qt walks every child of the viewport, shown or not, on
// each paint and each scroll step, and repaints, clips and re-places every
// shown one on each change. A card whose place did not change is not moved,
// so the view does not recompute which parts of it are covered by cards on
// its next paint.
//
// QListView lays out every row again after each insertion and removal, asking
// the item delegate for each row's size. The list keeps the rows' sizes in one
// block for that, rather than the delegate reading each item's data.
//
// QListView lays out every row again after each insertion and removal;
// QAbstractItemView::rowsInserted runs that layout at once on a visible list.
// Appending through appendCard() leaves the new row to the layout the view has
// already scheduled.
//
// Removing rows never moves the others: Qt would make the row after the
// removed one current and scroll it into view first. A card going out of
// sight or away gives the keyboard focus up.
//
// No Q_OBJECT: it adds neither signals nor properties, and style sheets see the
// QListWidget it is.
class DeviceCardList : public QListWidget
{
public:
    explicit DeviceCardList(QWidget* parent = nullptr);

    // Appends a row of `rowSize` holding `card`; the row takes the card over.
    QListWidgetItem* appendCard(QWidget* card, const QSize& rowSize);
    // The card of `row`, an item of this list; null for any other item.
    QWidget* card(const QListWidgetItem* row) const;
    // The size hint of the row at `index`.
    QSize rowSize(const QModelIndex& index) const;

    void reset() override;

protected:
    // Follows the size hints of the rows.
    void dataChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles = QVector<int>()) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    // Whether the view has placed every row: false from a change of the rows
    // until the layout it schedules.
    bool laidOut() const;
    // The first and last row whose card is shown: the rows in the viewport and
    // one more on either side, so that a small scroll finds them in place.
    std::pair<int, int> shownRows() const;

    // The parent of the cards out of sight; never shown.
    QWidget* const m_shelf;
    // The size hint of every row, in row order.
    QVector<QSize> m_rowSizes;
    bool m_appending = false;
    QVector<QPointer<QWidget>> m_shownCards;
};

#endif // DEVICECARDLIST_H
