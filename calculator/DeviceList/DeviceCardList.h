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
// removed one current and scroll it into view first.
//
// The keyboard walks the cards in row order: Tab and Shift+Tab go from a
// card's control to the same control of the next or previous card, scrolled
// into view, and on to the window's other widgets after the last card and
// before the first; entering the list they start at its first or last card.
// Page Up, Page Down, Home, End and the arrows scroll the list and leave its
// rows as they are. The focus never goes nowhere: a card leaving sight hands
// it to a card in sight, a card going away to the same control of the next
// card (the previous one, or the list itself), and Qt never walks the focus
// chain through the cards for a widget to take it.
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
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Follows the size hints of the rows.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
        const QVector<int>& roles = QVector<int>()) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    // The controls of a card that take the focus by Tab.
    static QList<QWidget*> focusableControls(const QWidget* card);
    // The card of `row`, an index of the list; null outside the rows.
    QWidget* cardOfRow(int row) const;
    // The row of the card holding `widget` (a card or one of its controls)
    // in sight; -1 for anything else.
    int rowHolding(const QWidget* widget) const;
    // Gives the focus to the control named `control` of the card of `row`,
    // or its first control when it has none of that name (or the name is
    // empty), after scrolling the row into view.
    void focusCard(int row, const QString& control, Qt::FocusReason reason);
    // The widget outside the list the focus goes to from `from` in the
    // window's focus chain; null when there is none.
    QWidget* focusOutside(QWidget* from, bool next) const;
    void placeCards();
    // Gives the focus to the control named `control` of `card`, or to its
    // first (last, going backwards) control.
    void giveFocus(QWidget* card, const QString& control, Qt::FocusReason reason);
    // Hands the focus from `card`, a card no longer wholly in sight, to a
    // card wholly in sight among the rows `first` to `last`.
    void passFocusInSight(QWidget* card, int first, int last);
    // Notes where the focus goes when the rows `start` to `end` are removed.
    void keepFocusOfRemovedRows(int start, int end);
    void watchControls(QWidget* card);
    void rowsRemovedFromModel(const QModelIndex& parent, int start, int end);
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
    // Set while the list itself moves the focus between cards.
    bool m_movingFocus = false;
    // The control of a card that handed the focus to its card (a delete
    // pressed from the keyboard); the focus goes on to its namesake.
    QPointer<QWidget> m_handedOver;
    // Where the focus goes once removed rows are gone: the row (counted
    // after the removal) and the control's name; row -1: the list.
    struct PendingFocus
    {
        bool pending = false;
        int row = -1;
        QString control;
    };
    PendingFocus m_pendingFocus;
};

#endif // DEVICECARDLIST_H
