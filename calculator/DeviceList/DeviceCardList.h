#ifndef DEVICECARDLIST_H
#define DEVICECARDLIST_H

#include "DeviceCard/DeviceItemWidget.h"
#include "DeviceList/CardShapes.h"
#include "Records/StructDeviceItem.h"

#include <QHash>
#include <QListWidget>
#include <QPointer>
#include <QVector>

#include <functional>

class QFrame;
class QSize;

// The device list's view: a QListWidget whose rows hold what their cards show.
//
// A card is a view of its row: the list keeps a few cards, as many as the rows
// in sight need (the rows in the viewport and one more on either side), and
// fills one with a row's group as the row comes into sight. A row keeps its
// card while it stays in sight; a card whose row leaves sight is hidden and
// waits, still a child of the viewport, for the next row. Memory and the cost
// of a scroll follow the rows on the screen, not the number of groups: no card
// is made, re-parented or polished by the style sheet again as the list
// scrolls. The cards are not item widgets (QListWidget::setItemWidget): Qt
// keeps a persistent index and an editor entry for each and walks them all on
// every insertion and removal.
//
// A row's height is computed without a card: the size the page gives it,
// higher by the rows of information its card needs beyond those the size
// holds at the width the rows give their cards (see CardShapes), and never
// lower than a card with that many rows needs in its font. That width is
// checked at each resize of the viewport (a scroll bar coming or going
// included) and before each layout of the rows, so a row is always as high as
// its card needs at the width the card really has.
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
// Page Up, Page Down, Home and End scroll the list and leave its rows as they
// are, as the arrows do on the list itself (on a card's button they move to
// the next or previous card's, as Qt's buttons do); Space and Enter on the
// list itself do nothing.
//
// The focus stays with the group the user picked: scrolling never hands it to
// another group's card. While the focused control is out of sight (out of the
// viewport, out of the part of the list the window shows, or off the screen)
// the list holds the focus for it, and the control gets it back as it comes
// into sight again; Tab goes on from it. A control Tab gives the focus to is
// scrolled into sight in the list and in every scroll area round it. A card going away hands the focus to the same
// control of the next card (the previous one, or the list itself). While the
// list holds the focus a ring round its viewport shows it; a list left without
// cards hands it to the Tab stop before it (after it, if there is none), so
// the focus never sits unseen on an empty list.
//
// No Q_OBJECT: it adds neither signals nor properties, and style sheets see the
// QListWidget it is.
class DeviceCardList : public QListWidget
{
public:
    // What a row's card shows: the group, its key in the device list, and
    // whether its frame rate was rewritten after a change of video standard.
    struct CardContent
    {
        NM_Stovix::StructDeviceItem group;
        qint64 key = 0;
        bool reRated = false;
    };
    // Makes a card; the list owns it.
    using CardMaker = std::function<NM_Stovix::DeviceItemWidget*()>;

    explicit DeviceCardList(QWidget* parent = nullptr);
    ~DeviceCardList() override;

    void setCardMaker(const CardMaker& maker);
    // Appends a row showing `content`, as high as `givenSize` before its card
    // needs more rows of information.
    QListWidgetItem* appendCard(const CardContent& content, const QSize& givenSize);
    // What `row`, an item of this list, shows; null for any other item.
    const CardContent* content(const QListWidgetItem* row) const;
    // Makes `row` show `content`; a card showing it follows.
    void setContent(QListWidgetItem* row, const CardContent& content);
    // Gives every row the size `givenSize` before its card needs more rows.
    void setGivenRowSize(const QSize& givenSize);
    // The card showing `row` while the row is in sight; null otherwise.
    QWidget* card(const QListWidgetItem* row) const;
    // The size hint of the row at `row`.
    QSize rowSize(int row) const;

    void reset() override;
    void doItemsLayout() override;
    // The texts the rows show, measured.
    const CardShapes& shapes() const { return m_shapes; }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    class CardRow;

    static QList<QWidget*> focusableControls(const QWidget* card);
    CardRow* cardRow(const QListWidgetItem* row) const;
    CardRow* cardRowAt(int row) const;
    // The card of `row`, an index of the list; null outside the rows or sight.
    QWidget* cardOfRow(int row) const;
    // The row of the card holding `widget` (a card or one of its controls);
    // -1 for anything else.
    int rowHolding(const QWidget* widget) const;

    // The card that measures texts; made on first need, never shown.
    NM_Stovix::DeviceItemWidget* measure();
    // How high a row of information labels is, and a card with one of them.
    void measureRowHeights();
    // The width the rows give their cards.
    int cardWidth() const;
    // Makes the rows' lines those of the cards' width; lays the rows out
    // again when a height changed.
    void fit();
    // Takes the texts of `content` into use for a row.
    int acquireTexts(const CardContent& content);
    void releaseTexts(CardRow* row);
    // Every row's texts again, in the language now installed.
    void retranslate();
    int givenHeight(const CardRow* row) const;

    NM_Stovix::DeviceItemWidget* takeFreeCard();
    void bind(CardRow* row, const QRect& place);
    void release(CardRow* row);
    void releaseAll();

    void placeCards();
    // The control of `card` named `control`; without one of that name its
    // first control, or its last when `last`; the card without controls.
    static QWidget* controlOf(QWidget* card, const QString& control, bool last);
    void giveFocus(QWidget* card, const QString& control, Qt::FocusReason reason);
    void focusCard(int row, const QString& control, Qt::FocusReason reason);
    QWidget* focusOutside(QWidget* from, bool next) const;
    // The widget with the focus in the list's window, active or not.
    QWidget* windowFocus() const;
    // Whether some of `widget`, a card or a control of one, shows: in the
    // viewport, in the window and on a screen.
    bool inSight(const QWidget* widget) const;
    // Scrolls `widget`, just given the focus, into sight in the window.
    static void showInWindow(QWidget* widget);
    void takeFocus();
    // The focus on the list with no card left goes to the window's Tab stop
    // before the list, or the one after it.
    void leaveEmptyList();
    void placeFocusRing();
    // The list holds the focus for the focused control while it is out of
    // sight, and hands it back once it is in sight again.
    void keepFocusInSight();
    void keepFocusFor(CardRow* row, const QWidget* focus);
    void keepFocusOfRemovedRows(int start, int end);
    void rowsRemovedFromModel(const QModelIndex& parent, int start, int end);
    // Whether the view has placed every row: false from a change of the rows
    // until the layout it schedules.
    bool laidOut() const;
    // The first and last row in the viewport, and one more on either side.
    std::pair<int, int> shownRows() const;

    CardMaker m_makeCard;
    NM_Stovix::DeviceItemWidget* m_measure = nullptr;
    CardShapes m_shapes;
    int m_infoRowHeight = 0;
    int m_oneRowHeight = 0;
    // The size of the last setGivenRowSize, for every row appended before it.
    int m_givenHeight = 0;
    int m_givenEpoch = 0;
    // Cards showing a row, and the cards waiting for one.
    QVector<CardRow*> m_boundRows;
    QVector<NM_Stovix::DeviceItemWidget*> m_freeCards;
    QHash<const QWidget*, CardRow*> m_rowOfCard;
    bool m_appending = false;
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
    // The row whose control the list holds the focus for, and the control's
    // name; no row when the list holds it for nobody.
    struct KeptFocus
    {
        CardRow* row = nullptr;
        QString control;
    };
    KeptFocus m_keptFocus;
    // Shows where the focus is while the list itself holds it; over the
    // viewport, under no card, and seen only where its mask lets it.
    QFrame* m_focusRing = nullptr;
};

#endif // DEVICECARDLIST_H
