#ifndef KIVUI_PLAYWNDTOOLBAR_H
#define KIVUI_PLAYWNDTOOLBAR_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QList>
#include <QPointer>

#include <memory>

class QBoxLayout;
namespace Ui {
class PlayWndToolBarUi;
}

namespace kivui {

// The tool strip of a video play window: a left and a right group of tool
// widgets that the client supplies. Widgets that do not fit in the strip move
// into a small pop-up opened by the extend button at the strip's right end
// (right-group widgets in its top row, left-group widgets in its bottom row).
// The strip re-distributes its widgets on show, on every width change and,
// once shown, whenever it is given widgets or one of its widgets asks for
// another width. A widget in the strip gets at least its size hint.
//
// The tool bar does not own the tool widgets: each belongs to whichever frame
// (the strip or a pop-up row) laid it out last, and so dies with the tool bar
// unless the client takes it back.
class LUMORA_EXPORT PlayWndToolBar : public QFrame
{
    Q_OBJECT

public:
    enum Side { LeftSide = 0, RightSide = 1 };

    explicit PlayWndToolBar(QWidget* parent = nullptr);
    ~PlayWndToolBar() override;

    void addWidgets(QList<QWidget*>& left, QList<QWidget*>& right);
    // Replaces the list of `side`; another side value does nothing.
    void addWidgets(Side side, QList<QWidget*>& widgets);
    // LeftSide puts `widget` in front of the left list, RightSide at the end
    // of the right list; a null widget or another side does nothing.
    void addExtraWidgets(Side side, QWidget* widget);
    void setToolBarContentsMargins(int left, int top, int right, int bottom);

    // Puts the widgets that fit into the strip and the rest into the pop-up.
    void layoutAll();
    // Fills the strip from the left and returns where the overflow starts:
    // -1 when everything fits, 0..99 an index into the left list (all of the
    // right list overflows too), 100 + j for index j of the right list.
    // `leftCount` must stay below 100.
    int getTurningIndex(int leftCount, int rightCount);
    // True when the pop-up is the active window and the cursor is inside it.
    bool isMouseEnterExtend() const;

    // As wide as the strip with every listed widget in it.
    QSize sizeHint() const override;
    // As wide as the strip with only the extend button: narrower, the widgets
    // move into the pop-up.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void showExtendWnd();

private:
    // Lays the bar out again for widgets given while it is shown.
    void relayoutIfShown();
    void moveSpacerToEnd();
    void showExtendButtonInStrip();
    // Rows the pop-up's widgets within the screen of the extend button and
    // sizes the pop-up to them.
    void arrangeExtendRows();
    // Takes `widgets` out of the strip's and the pop-up's rows.
    void takeOutOfRows(const QList<QWidget*>& widgets);
    void fillRows(QBoxLayout* column, const QList<QWidget*>& widgets, const QList<int>& rowSizes);
    // The frames that lay out tool widgets: the strip and the pop-up's rows.
    QList<QWidget*> holders() const;
    static void insertBeforeSpacer(QBoxLayout* row, QWidget* widget);
    // What the bar's width adds to its strip row's: frames and margins.
    int stripChrome() const;
    // The part of the bar's width its widgets cannot have.
    int stripReserve() const;
    QList<QWidget*> leftWidgets() const;
    QList<QWidget*> rightWidgets() const;

    const std::unique_ptr<Ui::PlayWndToolBarUi> ui;
    // The pop-up window; a child of the tool bar.
    QFrame* m_pExtendWnd;
    // Guarded: the client may delete a tool widget it gave.
    QList<QPointer<QWidget>> m_leftWidgets;
    QList<QPointer<QWidget>> m_rightWidgets;
    // The widgets in the pop-up's top and bottom rows since the last pass.
    QList<QWidget*> m_topRow;
    QList<QWidget*> m_bottomRow;
    // The widths the tool widgets asked for at the last pass, in list order.
    QList<int> m_laidOutWidths;
    int m_nExtendWidth = 0;
};

} // namespace kivui

#endif // KIVUI_PLAYWNDTOOLBAR_H
