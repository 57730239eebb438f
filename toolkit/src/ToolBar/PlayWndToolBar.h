#ifndef KIVUI_PLAYWNDTOOLBAR_H
#define KIVUI_PLAYWNDTOOLBAR_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QList>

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
// The strip re-distributes its widgets on show and on every width change; the
// list operations only record the widgets.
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

    // As wide as the strip with every widget it laid out in it, wherever they
    // are now.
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
    void moveSpacerToEnd();
    void showExtendButtonInStrip();
    static void insertBeforeSpacer(QBoxLayout* row, QWidget* widget);
    // A pop-up row's width: each widget counts as in the strip.
    static int rowContentWidth(const QList<QWidget*>& widgets);
    // What the bar's width adds to its strip row's: frames and margins.
    int stripChrome() const;

    const std::unique_ptr<Ui::PlayWndToolBarUi> ui;
    // The pop-up window; a child of the tool bar.
    QFrame* m_pExtendWnd;
    QList<QWidget*> m_leftWidgets;
    QList<QWidget*> m_rightWidgets;
    int m_nExtendWidth = 0;
};

} // namespace kivui

#endif // KIVUI_PLAYWNDTOOLBAR_H
