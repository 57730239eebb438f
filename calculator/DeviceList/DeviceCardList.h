#ifndef DEVICECARDLIST_H
#define DEVICECARDLIST_H

#include <QListWidget>

class QSize;

// The device list's view: a QListWidget whose rows hold nothing but their card
// widgets (QListWidget::setItemWidget).
//
// QListView lays out every row again and sets the geometry of every card after
// each insertion, and QAbstractItemView::rowsInserted runs that layout at once
// on a visible list; the card set into the row right after asks for a second
// one. Appending through appendCard() leaves the new row to the layout the
// view has already scheduled, so each addition costs one pass over the cards.
// A card whose place did not change is not moved, so the view does not recompute
// which parts of it are covered by cards on its next paint.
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

private:
    bool m_appending = false;
};

#endif // DEVICECARDLIST_H
