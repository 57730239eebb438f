#include "ToolBar/PlayWndToolBar.h"

#include "ui_PlayWndToolBar.h"

#include "Core/LumoraLogging.h"
#include "Core/ScreenGeometry.h"

#include <QCursor>
#include <QEvent>
#include <QResizeEvent>
#include <QStyle>

namespace kivui {

namespace {

// The strip keeps this much of its width free for its frame and margins.
const int StripReserve = 18;
// Heights of the pop-up with one row and with two rows.
const int ExtendOneRowHeight = 31;
const int ExtendTwoRowsHeight = 57;
// Right-group results of getTurningIndex are offset by this much.
const int RightSideBase = 100;

// The width a row's layout gives the widget. Its current width would be
// whatever the previous pass (or none) left it, which made the arrangement
// depend on the width the bar had before.
int laidOutWidth(const QWidget* widget)
{
    return widget->sizeHint()
        .expandedTo(widget->minimumSizeHint())
        .boundedTo(widget->maximumSize())
        .expandedTo(widget->minimumSize())
        .width();
}

int countedWidth(const QWidget* widget)
{
    return laidOutWidth(widget) + 1;
}

} // namespace

PlayWndToolBar::PlayWndToolBar(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui::PlayWndToolBarUi)
    , m_pExtendWnd(nullptr)
{
    ui->setupUi(this);
    // The toolkit's sheet gives the skin's picture; bare, the style's own.
    ui->m_pBtnExtend->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));

    m_pExtendWnd = new QFrame(this, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ui->m_pFrameExtend->setParent(m_pExtendWnd);
    ui->m_pFrameExtend->move(0, 0);
    m_pExtendWnd->installEventFilter(this);

    m_pExtendWnd->setAttribute(Qt::WA_MouseTracking);
    ui->m_pFrameToolBtns->setAttribute(Qt::WA_MouseTracking);

    connect(ui->m_pBtnExtend, &QToolButton::clicked, this, &PlayWndToolBar::showExtendWnd);
}

PlayWndToolBar::~PlayWndToolBar() = default;

void PlayWndToolBar::addWidgets(QList<QWidget*>& left, QList<QWidget*>& right)
{
    m_leftWidgets = left;
    m_rightWidgets = right;
}

void PlayWndToolBar::addWidgets(Side side, QList<QWidget*>& widgets)
{
    if (side == LeftSide)
        m_leftWidgets = widgets;
    else if (side == RightSide)
        m_rightWidgets = widgets;
}

void PlayWndToolBar::addExtraWidgets(Side side, QWidget* widget)
{
    if (!widget)
        return;
    if (side == LeftSide)
        m_leftWidgets.prepend(widget);
    else if (side == RightSide)
        m_rightWidgets.append(widget);
}

void PlayWndToolBar::setToolBarContentsMargins(int left, int top, int right, int bottom)
{
    ui->m_pToolBarLayout->setContentsMargins(left, top, right, bottom);
}

void PlayWndToolBar::layoutAll()
{
    ui->m_pBtnExtend->hide();
    ui->m_pFrameExtendTop->setMaximumWidth(100000);

    const int turning = getTurningIndex(m_leftWidgets.size(), m_rightWidgets.size());
    setMinimumHeight(26);
    qCDebug(lcTabs) << "tool bar" << objectName() << "width" << width() << "overflow from" << turning;
    if (turning < 0)
        return;

    QList<QWidget*> topRow;
    QList<QWidget*> bottomRow;
    if (turning >= RightSideBase) {
        ui->m_pFrameExtendBottom->hide();
        topRow = m_rightWidgets.mid(turning - RightSideBase);
    } else {
        ui->m_pFrameExtendBottom->show();
        bottomRow = m_leftWidgets.mid(turning);
        topRow = m_rightWidgets;
    }
    for (QWidget* widget : qAsConst(bottomRow))
        insertBeforeSpacer(ui->hlayoutExtendBottom, widget);
    for (QWidget* widget : qAsConst(topRow))
        insertBeforeSpacer(ui->hlayoutExtendTop, widget);

    m_nExtendWidth = qMax(rowContentWidth(topRow), bottomRow.isEmpty() ? 0 : rowContentWidth(bottomRow));
    ui->hlayoutExtendTop->setContentsMargins(9, 1, 9, 1);
    if (turning < RightSideBase) {
        ui->hlayoutExtendBottom->setContentsMargins(9, 1, 9, 1);
        ui->m_pFrameExtend->resize(m_nExtendWidth, ExtendTwoRowsHeight);
    } else {
        ui->m_pFrameExtend->resize(m_nExtendWidth, ExtendOneRowHeight);
    }
    m_pExtendWnd->resize(ui->m_pFrameExtend->size());
}

int PlayWndToolBar::getTurningIndex(int leftCount, int rightCount)
{
    Q_ASSERT_X(leftCount < RightSideBase, "PlayWndToolBar::getTurningIndex", "leftCount < 100");
    leftCount = qMin(leftCount, m_leftWidgets.size());
    rightCount = qMin(rightCount, m_rightWidgets.size());
    const int available = width() - StripReserve;

    int counted = 0;
    for (int i = 0; i < leftCount; ++i) {
        QWidget* widget = m_leftWidgets.at(i);
        if (counted + countedWidth(widget) >= available) {
            moveSpacerToEnd();
            showExtendButtonInStrip();
            const bool buttonFits = counted + laidOutWidth(ui->m_pBtnExtend) <= available;
            return (i > 0 && !buttonFits) ? i - 1 : i;
        }
        ui->hlayoutToolBtns->addWidget(widget);
        counted += countedWidth(widget);
    }

    moveSpacerToEnd();
    for (int j = 0; j < rightCount; ++j) {
        QWidget* widget = m_rightWidgets.at(j);
        if (counted + countedWidth(widget) > available) {
            showExtendButtonInStrip();
            const bool buttonFits = counted + laidOutWidth(ui->m_pBtnExtend) + 1 <= available;
            return (j > 0 && !buttonFits) ? RightSideBase - 1 + j : RightSideBase + j;
        }
        ui->hlayoutToolBtns->addWidget(widget);
        counted += countedWidth(widget);
    }
    return -1;
}

bool PlayWndToolBar::isMouseEnterExtend() const
{
    return m_pExtendWnd->isActiveWindow() && m_pExtendWnd->geometry().contains(QCursor::pos());
}

QSize PlayWndToolBar::sizeHint() const
{
    // Not the strip as the last pass left it: a parent layout that sized the
    // bar by that would give it less after each overflow, and the bar would
    // keep what it once had no room for in the pop-up. The rows, unlike the
    // lists, forget a widget the client deletes.
    const int spacing = ui->hlayoutToolBtns->spacing();
    int row = ui->hspacerToolBtns->sizeHint().width();
    for (const QBoxLayout* layout : { ui->hlayoutToolBtns, ui->hlayoutExtendTop, ui->hlayoutExtendBottom }) {
        for (int i = 0; i < layout->count(); ++i) {
            const QWidget* widget = layout->itemAt(i)->widget();
            if (widget && widget != ui->m_pBtnExtend && !widget->isHidden())
                row += spacing + laidOutWidth(widget);
        }
    }
    return QSize(stripChrome() + row, QFrame::sizeHint().height());
}

QSize PlayWndToolBar::minimumSizeHint() const
{
    const int row = ui->hlayoutToolBtns->spacing() + laidOutWidth(ui->m_pBtnExtend);
    return QSize(stripChrome() + row, QFrame::minimumSizeHint().height());
}

int PlayWndToolBar::stripChrome() const
{
    return QFrame::minimumSizeHint().width() - ui->hlayoutToolBtns->minimumSize().width();
}

bool PlayWndToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pExtendWnd) {
        if (event->type() == QEvent::FocusOut) {
            m_pExtendWnd->hide();
            return true;
        }
        if (event->type() == QEvent::Leave) {
            m_pExtendWnd->hide();
            // Leaving the pop-up for somewhere outside the strip ends the
            // whole tool bar's showing; back onto the strip keeps it.
            if (!rect().contains(mapFromGlobal(QCursor::pos())))
                hide();
        }
    }
    return QFrame::eventFilter(watched, event);
}

void PlayWndToolBar::resizeEvent(QResizeEvent* event)
{
    if (event->oldSize().width() != event->size().width())
        layoutAll();
    QFrame::resizeEvent(event);
}

void PlayWndToolBar::showEvent(QShowEvent* event)
{
    layoutAll();
    QFrame::showEvent(event);
}

void PlayWndToolBar::hideEvent(QHideEvent* event)
{
    m_pExtendWnd->hide();
    QFrame::hideEvent(event);
}

void PlayWndToolBar::showExtendWnd()
{
    m_pExtendWnd->setFocus(Qt::MouseFocusReason);

    const QRect button(ui->m_pBtnExtend->mapTo(this, QPoint(0, 0)), ui->m_pBtnExtend->size());
    const QPoint wanted = mapToGlobal(QPoint(button.right() - m_pExtendWnd->width(), button.bottom()));
    const QRect available = GetAvailableGeometry(QRect(wanted, m_pExtendWnd->size()), this);
    QPoint target = wanted;
    // Corrected by the screen: the pop-up opens above the strip instead.
    if (available.topLeft() != wanted)
        target = QPoint(available.x(), available.y() - height());

    m_pExtendWnd->move(target);
    m_pExtendWnd->show();
}

void PlayWndToolBar::moveSpacerToEnd()
{
    QBoxLayout* strip = ui->hlayoutToolBtns;
    const int index = strip->indexOf(ui->hspacerToolBtns);
    if (index >= 0)
        strip->takeAt(index);
    strip->addItem(ui->hspacerToolBtns);
}

void PlayWndToolBar::showExtendButtonInStrip()
{
    ui->hlayoutToolBtns->addWidget(ui->m_pBtnExtend);
    ui->m_pBtnExtend->show();
}

void PlayWndToolBar::insertBeforeSpacer(QBoxLayout* row, QWidget* widget)
{
    // Out of the row first, so the spacer's index is where it will stay.
    row->removeWidget(widget);
    row->insertWidget(row->count() - 1, widget);
}

int PlayWndToolBar::rowContentWidth(const QList<QWidget*>& widgets)
{
    int width = StripReserve;
    for (const QWidget* widget : widgets)
        width += countedWidth(widget);
    return width;
}

} // namespace kivui
