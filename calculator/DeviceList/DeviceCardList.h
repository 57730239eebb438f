#ifndef DEVICECARDLIST_H
#define DEVICECARDLIST_H

#include <QListWidget>
#include <QPointer>
#include <QVector>

class QSize;

// The device list's view: a QListWidget whose rows hold nothing but their card
// widgets (QListWidget::setItemWidget).
//
// Only the cards of the rows in the viewport, and one row on either side, are
// placed and shown; the others stay hidden where they are. Qt repaints, clips
// and re-places every shown child of the viewport on each change, so with all
// cards shown each addition, deletion or re-rating cost a pass over all of them
// (and more where the widgets clip each other). A card whose place did not
// change is not moved, so the view does not recompute which parts of it are
// covered by cards on its next paint.
//
// QListView lays out every row again after each insertion, and
// QAbstractItemView::rowsInserted runs that layout at once on a visible list;
// the card set into the row right after asks for a second one. Appending
// through appendCard() leaves the new row to the layout the view has already
// scheduled.
//
// Removing rows never moves the others: Qt would make the row after the
// removed one current and scroll it into view first. A card taking the focus
// (as its delete button makes it) does not pick its row either, and a card
// going out of sight or away gives the keyboard focus up.
//
// No Q_OBJECT: it adds neither signals nor properties, and style sheets see the
// QListWidget it is.
class DeviceCardList : public QListWidget
{
public:
    explicit DeviceCardList(QWidget* parent = nullptr);

    // Appends a row of `rowSize` holding `card`; the list takes the card over.
    QListWidgetItem* appendCard(QWidget* card, const QSize& rowSize);

protected:
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the view has placed every row: false from a change of the rows
    // until the layout it schedules.
    bool laidOut() const;
    // The first and last row whose card is shown: the rows in the viewport and
    // one more on either side, so that a small scroll finds them in place.
    std::pair<int, int> shownRows() const;

    bool m_appending = false;
    QVector<QPointer<QWidget>> m_shownCards;
};

#endif // DEVICECARDLIST_H
