#include "ToolBar/PlayWndToolBar.h"

#include "ui_PlayWndToolBar.h"

#include "Core/LumoraLogging_p.h"
#include "Core/ScreenGeometry_p.h"
#include "ToolBar/ExtendPopupGeometry_p.h"

#include <QCursor>
#include <QEvent>
#include <QResizeEvent>
#include <QStyle>

namespace kivui {

namespace {

// The strip keeps this much of its width free for its frame and margins.
const int StripReserve = 18;
// Heights of the pop-up with one row and with two rows, at the least.
const int ExtendOneRowHeight = 31;
const int ExtendTwoRowsHeight = 57;
// The pop-up's rows keep to this width while the widgets allow; more widgets
// go on further rows, never squeezed.
const int ExtendPreferredWidth = 300;
// A pop-up row's margins: left and right, top and bottom; widgets stand this
// far apart.
const int ExtendRowSideMargin = 9;
const int ExtendRowEndMargin = 1;
const int ExtendRowSpacing = 1;
// Right-group results of getTurningIndex are offset by this much.
const int RightSideBase = 100;

// The size a row's layout gives the widget. Its current size would be
// whatever the previous pass (or none) left it, which made the arrangement
// depend on the width the bar had before.
QSize laidOutSize(const QWidget* widget)
{
    return widget->sizeHint()
        .expandedTo(widget->minimumSizeHint())
        .boundedTo(widget->maximumSize())
        .expandedTo(widget->minimumSize());
}

int laidOutWidth(const QWidget* widget)
{
    return laidOutSize(widget).width();
}

int countedWidth(const QWidget* widget)
{
    return laidOutWidth(widget) + 1;
}

QList<int> laidOutWidths(const QList<QWidget*>& widgets)
{
    QList<int> widths;
    for (const QWidget* widget : widgets)
        widths.append(laidOutWidth(widget));
    return widths;
}

QList<QWidget*> living(const QList<QPointer<QWidget>>& widgets)
{
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& widget : widgets) {
        if (widget)
            alive.append(widget);
    }
    return alive;
}

QList<QPointer<QWidget>> guarded(const QList<QWidget*>& widgets)
{
    QList<QPointer<QWidget>> list;
    for (QWidget* widget : widgets)
        list.append(widget);
    return list;
}

QHBoxLayout* newExtendRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(ExtendRowSpacing);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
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
    // A tool widget that asks for another size (a combo box filled, a text
    // changed) asks the frame that holds it, the strip or a pop-up row, to
    // lay it out again.
    for (QWidget* frame : holders())
        frame->installEventFilter(this);

    connect(ui->m_pBtnExtend, &QToolButton::clicked, this, &PlayWndToolBar::showExtendWnd);
}

PlayWndToolBar::~PlayWndToolBar() = default;

void PlayWndToolBar::addWidgets(QList<QWidget*>& left, QList<QWidget*>& right)
{
    m_leftWidgets = guarded(left);
    m_rightWidgets = guarded(right);
    relayoutIfShown();
}

void PlayWndToolBar::addWidgets(Side side, QList<QWidget*>& widgets)
{
    if (side == LeftSide)
        m_leftWidgets = guarded(widgets);
    else if (side == RightSide)
        m_rightWidgets = guarded(widgets);
    else
        return;
    relayoutIfShown();
}

void PlayWndToolBar::addExtraWidgets(Side side, QWidget* widget)
{
    if (!widget)
        return;
    if (side == LeftSide)
        m_leftWidgets.prepend(widget);
    else if (side == RightSide)
        m_rightWidgets.append(widget);
    else
        return;
    relayoutIfShown();
}

void PlayWndToolBar::relayoutIfShown()
{
    // Clients fill their bars once they are up; waiting for the next width
    // change would leave the strip empty until the user resizes the window.
    if (isVisible())
        layoutAll();
    updateGeometry();
}

QList<QWidget*> PlayWndToolBar::leftWidgets() const
{
    return living(m_leftWidgets);
}

QList<QWidget*> PlayWndToolBar::rightWidgets() const
{
    return living(m_rightWidgets);
}

void PlayWndToolBar::setToolBarContentsMargins(int left, int top, int right, int bottom)
{
    ui->m_pToolBarLayout->setContentsMargins(left, top, right, bottom);
}

void PlayWndToolBar::layoutAll()
{
    ui->m_pBtnExtend->hide();
    ui->m_pFrameExtendTop->setMaximumWidth(100000);

    const QList<QWidget*> left = leftWidgets();
    const QList<QWidget*> right = rightWidgets();
    takeOutOfRows(left + right);
    m_laidOutWidths = laidOutWidths(left + right);
    const int turning = getTurningIndex(left.size(), right.size());
    setMinimumHeight(26);
    qCDebug(lcTabs) << "tool bar" << objectName() << "width" << width() << "overflow from" << turning;
    m_topRow.clear();
    m_bottomRow.clear();
    if (turning < 0) {
        // Nothing left to offer: an open pop-up would stand empty.
        m_pExtendWnd->hide();
        return;
    }

    if (turning >= RightSideBase) {
        ui->m_pFrameExtendBottom->hide();
        m_topRow = right.mid(turning - RightSideBase);
    } else {
        ui->m_pFrameExtendBottom->show();
        m_bottomRow = left.mid(turning);
        m_topRow = right;
    }
    arrangeExtendRows();
}

void PlayWndToolBar::arrangeExtendRows()
{
    const int chrome = 2 * ExtendRowSideMargin;
    int widest = 0;
    for (const QWidget* widget : m_topRow + m_bottomRow)
        widest = qMax(widest, chrome + countedWidth(widget));
    const QRect bar(mapToGlobal(QPoint(0, 0)), size());
    const int rowWidth = ExtendRowWidth(ExtendPreferredWidth, widest, bar, AvailableScreenAreas());

    const auto wrap = [&](const QList<QWidget*>& widgets) {
        QList<int> widths;
        for (const QWidget* widget : widgets)
            widths.append(laidOutWidth(widget));
        return WrapRows(widths, rowWidth, chrome, ExtendRowSpacing);
    };
    const QList<int> topRows = wrap(m_topRow);
    const QList<int> bottomRows = wrap(m_bottomRow);
    takeOutOfRows(m_topRow + m_bottomRow);
    fillRows(ui->vlayoutExtendTop, m_topRow, topRows);
    if (!m_bottomRow.isEmpty())
        fillRows(ui->vlayoutExtendBottom, m_bottomRow, bottomRows);
    // Laid out now, the rows tell of a widget's new size (Qt asks only a
    // layout that has been laid out), also while the pop-up is closed.
    ui->vlayoutExtendTop->activate();
    ui->vlayoutExtendBottom->activate();

    // Each row as wide and as high as its widgets ask.
    m_nExtendWidth = 0;
    int height = 0;
    const auto measure = [&](const QList<QWidget*>& widgets, const QList<int>& rows) {
        int first = 0;
        for (const int count : rows) {
            int width = chrome;
            int tallest = 0;
            for (const QWidget* widget : widgets.mid(first, count)) {
                width += countedWidth(widget);
                tallest = qMax(tallest, laidOutSize(widget).height());
            }
            m_nExtendWidth = qMax(m_nExtendWidth, width);
            height += tallest + 2 * ExtendRowEndMargin;
            first += count;
        }
    };
    measure(m_topRow, topRows);
    measure(m_bottomRow, bottomRows);
    height = qMax(height, m_bottomRow.isEmpty() ? ExtendOneRowHeight : ExtendTwoRowsHeight);
    ui->m_pFrameExtend->resize(m_nExtendWidth, height);
    m_pExtendWnd->resize(ui->m_pFrameExtend->size());
}

void PlayWndToolBar::takeOutOfRows(const QList<QWidget*>& widgets)
{
    // A layout takes a widget out of another only once that one has laid it
    // out; a row of a pop-up never shown would keep it as well.
    for (QWidget* widget : widgets) {
        ui->hlayoutToolBtns->removeWidget(widget);
        for (QBoxLayout* column : { ui->vlayoutExtendTop, ui->vlayoutExtendBottom }) {
            for (int i = 0; i < column->count(); ++i)
                column->itemAt(i)->layout()->removeWidget(widget);
        }
    }
}

void PlayWndToolBar::fillRows(QBoxLayout* column, const QList<QWidget*>& widgets, const QList<int>& rowSizes)
{
    const int rows = qMax(1, rowSizes.size());
    while (column->count() < rows)
        column->addLayout(newExtendRow());
    // Rows beyond those needed are dropped; the form's first row stays.
    while (column->count() > rows)
        delete column->takeAt(column->count() - 1);
    int next = 0;
    for (int r = 0; r < rowSizes.size(); ++r) {
        auto* row = static_cast<QBoxLayout*>(column->itemAt(r)->layout());
        row->setContentsMargins(ExtendRowSideMargin, ExtendRowEndMargin, ExtendRowSideMargin, ExtendRowEndMargin);
        for (int i = 0; i < rowSizes.at(r); ++i)
            insertBeforeSpacer(row, widgets.at(next++));
    }
}

int PlayWndToolBar::getTurningIndex(int leftCount, int rightCount)
{
    Q_ASSERT_X(leftCount < RightSideBase, "PlayWndToolBar::getTurningIndex", "leftCount < 100");
    const QList<QWidget*> left = leftWidgets();
    const QList<QWidget*> right = rightWidgets();
    leftCount = qMin(leftCount, left.size());
    rightCount = qMin(rightCount, right.size());
    const int available = width() - stripReserve();

    // What the strip's row needs for its first k widgets (left ones, then
    // right ones): their widths and the row's spacing between each two, as
    // the row lays them out. A widget admitted by a rougher count (each width
    // plus 1) would be squeezed below its size by a pixel per widget.
    const QList<QWidget*> row = left.mid(0, leftCount) + right.mid(0, rightCount);
    const int spacing = ui->hlayoutToolBtns->spacing();
    QList<int> needs { 0 };
    for (const QWidget* widget : row)
        needs.append(needs.last() + (needs.size() > 1 ? spacing : 0) + laidOutWidth(widget));
    const auto withExtend = [&](int k) { return needs.at(k) + (k > 0 ? spacing : 0) + laidOutWidth(ui->m_pBtnExtend); };

    // A left widget that reaches the available width overflows; a right one
    // may end on it. The right group follows the spacer.
    int fitting = 0;
    while (fitting < leftCount && needs.at(fitting + 1) < available)
        ui->hlayoutToolBtns->addWidget(row.at(fitting++));
    moveSpacerToEnd();
    if (fitting == leftCount) {
        while (fitting < row.size() && needs.at(fitting + 1) <= available)
            ui->hlayoutToolBtns->addWidget(row.at(fitting++));
    }
    if (fitting == row.size())
        return -1;

    // The extend button takes the place of as many widgets before it as it
    // needs; where those are right ones only in part, the index still says
    // which stay.
    showExtendButtonInStrip();
    while (fitting > 0 && withExtend(fitting) > available)
        --fitting;
    return fitting < leftCount ? fitting : RightSideBase + fitting - leftCount;
}

bool PlayWndToolBar::isMouseEnterExtend() const
{
    return m_pExtendWnd->isActiveWindow() && m_pExtendWnd->geometry().contains(QCursor::pos());
}

QSize PlayWndToolBar::sizeHint() const
{
    // The widgets side by side as the strip lays them out, as getTurningIndex
    // measures them for keeping them all in the strip. The strip's spacer
    // only takes up what is left over: it asks for nothing.
    const QList<QWidget*> left = leftWidgets();
    const QList<QWidget*> right = rightWidgets();
    int laidOut = 0;
    for (const QWidget* widget : left + right)
        laidOut += laidOutWidth(widget);
    const int widgets = left.size() + right.size();
    laidOut += ui->hlayoutToolBtns->spacing() * qMax(0, widgets - 1);
    // A left widget that reaches the strip's width overflows; a right one may.
    const int edge = right.isEmpty() && !left.isEmpty() ? 1 : 0;
    return QSize(stripReserve() + laidOut + edge, QFrame::sizeHint().height());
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

int PlayWndToolBar::stripReserve() const
{
    // The 18 pixels of the default margins, or what wider margins and frames
    // take (measured from their settings: the laid-out sizes are the last
    // pass's).
    const QMargins margins = ui->m_pToolBarLayout->contentsMargins() + ui->gridLayout->contentsMargins();
    const int frames = 2 * (frameWidth() + ui->m_pFrameToolBtns->frameWidth());
    return qMax(StripReserve, margins.left() + margins.right() + frames);
}

QList<QWidget*> PlayWndToolBar::holders() const
{
    return { ui->m_pFrameToolBtns, ui->m_pFrameExtendTop, ui->m_pFrameExtendBottom };
}

bool PlayWndToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()
        && holders().contains(static_cast<QWidget*>(watched))) {
        if (isVisible() && laidOutWidths(leftWidgets() + rightWidgets()) != m_laidOutWidths)
            layoutAll();
        // A closed pop-up's row would tell of the next change no more.
        if (watched != ui->m_pFrameToolBtns)
            static_cast<QWidget*>(watched)->layout()->activate();
    }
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
    // The bar may stand on another screen than at the last pass.
    arrangeExtendRows();
    m_pExtendWnd->setFocus(Qt::MouseFocusReason);

    const QRect button(ui->m_pBtnExtend->mapToGlobal(QPoint(0, 0)), ui->m_pBtnExtend->size());
    const QRect strip(mapToGlobal(QPoint(0, 0)), size());
    m_pExtendWnd->move(ExtendPopupPosition(button, strip, m_pExtendWnd->size(), AvailableScreenAreas()));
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
    // Qt hides a widget that changes parent until that parent shows; hidden,
    // it would not tell its row when its size changes. One its client hid
    // stays hidden.
    if (widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->show();
}

} // namespace kivui
