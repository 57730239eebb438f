/*
 * Extends QTreeView with the toolkit's scroll bars, header, delegate and signals. Scrolling,
 * expanding, collapsing, resizing and model changes all restart one timer, and when it fires the
 * chosen column is fitted to its contents once. Viewport mouse and hover events go, after
 * QTreeView has handled them, to an AbstractItemViewDelegate's OnMouseEvent and OnHoverEvent
 * slots, invoked by name; the mouse reply names the picture hit and drives the click signals. Each
 * row is drawn by QTreeView and then passed to the delegate's PaintOther with the grid line
 * settings.
 */
#include "ItemView/AbstractItemView.h"

#include "ItemView/AbstractItemViewDelegate.h"
#include "ItemView/HeaderView.h"
#include "ItemView/StyleOptionViewItemV5.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimerEvent>

namespace kivui {

AbstractItemView::AbstractItemView(QWidget* parent)
    : QTreeView(parent)
{
    setHorizontalScrollBar(new HorScrollBar());
    setVerticalScrollBar(new VerScrollBar());
    // These changes alter which rows are shown, so each restarts the resize timer and the column
    // is fitted again after them.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &AbstractItemView::OnResizeColumnToContents);
    connect(this, &QTreeView::expanded, this, &AbstractItemView::OnResizeColumnToContents);
    connect(this, &QTreeView::collapsed, this, &AbstractItemView::OnResizeColumnToContents);
    ensurePolished();
    auto* headerView = new HeaderView(Qt::Horizontal, this);
    setHeader(headerView);
    setAllColumnsShowFocus(true);
    headerView->setSectionsClickable(true);
    headerView->setSectionsMovable(false);
    // The header's check-state signal is re-emitted as the view's own, signal to signal.
    connect(headerView, &HeaderView::SignalCheckStateChanged, this, &AbstractItemView::SignalHeaderCheckStateChanged);
    setItemDelegate(new AbstractItemViewDelegate(this));
    enableHover(viewport());
}

// The delegates draw pictures under the pointer and change the cursor on
// hover events, which Qt sends only to widgets that ask for them (a style
// sheet with hover rules would ask, a plain style does not).
void AbstractItemView::enableHover(QWidget* viewport)
{
    viewport->setAttribute(Qt::WA_Hover);
}

void AbstractItemView::setupViewport(QWidget* viewport)
{
    QTreeView::setupViewport(viewport);
    // Qt calls setupViewport for a viewport set later with setViewport, so a replacement gets the
    // hover attribute too.
    enableHover(viewport);
}

AbstractItemView::~AbstractItemView() = default;

void AbstractItemView::ShowGridLine(bool bShow)
{
    m_bShowGridLine = bShow;
}

void AbstractItemView::SetGridLineColor(const QColor& color)
{
    m_colorGridLine = color;
}

QColor AbstractItemView::GetGridLineColor() const
{
    return m_colorGridLine;
}

void AbstractItemView::SetColumnResizeToContents(int iColumn)
{
    m_iResizeColumn = iColumn;
    // A column of -1 turns fitting off, since the timer starts only for another value.
    restartResizeTimer();
}

void AbstractItemView::restartResizeTimer()
{
    // QBasicTimer::start restarts a running timer, so a burst of events gives a single resize
    // kResizeDelayMs after the last of them.
    if (m_iResizeColumn != -1)
        m_timerResize.start(kResizeDelayMs, this);
}

void AbstractItemView::OnResizeColumnToContents()
{
    restartResizeTimer();
}

void AbstractItemView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerResize.timerId()) {
        // Skipped without a model or rows; the timer is stopped after one firing, so it acts as a
        // single shot.
        if (model() && model()->rowCount() > 0)
            resizeColumnToContents(m_iResizeColumn);
        m_timerResize.stop();
    }
    QTreeView::timerEvent(event);
}

void AbstractItemView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    restartResizeTimer();
}

void AbstractItemView::dataChanged(
    const QModelIndex& miTopLeft, const QModelIndex& miBottomRight, const QVector<int>& roles)
{
    QTreeView::dataChanged(miTopLeft, miBottomRight, roles);
    restartResizeTimer();
}

void AbstractItemView::rowsInserted(const QModelIndex& miParent, int iStart, int iEnd)
{
    QTreeView::rowsInserted(miParent, iStart, iEnd);
    restartResizeTimer();
}

void AbstractItemView::rowsAboutToBeRemoved(const QModelIndex& miParent, int iStart, int iEnd)
{
    QTreeView::rowsAboutToBeRemoved(miParent, iStart, iEnd);
    restartResizeTimer();
}

void AbstractItemView::currentChanged(const QModelIndex& miCurrent, const QModelIndex& miPrevious)
{
    emit SignalCurrentChanged(miCurrent, miPrevious);
    QTreeView::currentChanged(miCurrent, miPrevious);
}

QStyleOptionViewItem AbstractItemView::cellOption(const QModelIndex& index) const
{
    QStyleOptionViewItem option = viewOptions();
    option.rect = visualRect(index);
    option.widget = this;
    return option;
}

bool AbstractItemView::viewportEvent(QEvent* event)
{
    // QTreeView handles the event first; forwarding leaves its result as returned.
    const bool result = QTreeView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        forwardMouseEvent(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        forwardHoverEvent(static_cast<QHoverEvent*>(event));
        break;
    default:
        break;
    }
    return result;
}

void AbstractItemView::forwardMouseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    const QStyleOptionViewItem option = cellOption(index);
    // Stays NoPixmapHit unless an AbstractItemViewDelegate answers; the direct connection runs the
    // slot at once, so its return value is available here.
    auto role = static_cast<ItemDataRole>(Role::NoPixmapHit);
    if (auto* delegate = qobject_cast<AbstractItemViewDelegate*>(itemDelegate(index))) {
        QMetaObject::invokeMethod(delegate, "OnMouseEvent", Qt::DirectConnection,
            Q_RETURN_ARG(kivui::ItemDataRole, role), Q_ARG(QMouseEvent*, event), Q_ARG(QAbstractItemView*, this),
            Q_ARG(QStyleOptionViewItem, option), Q_ARG(QModelIndex, index));
    }
    // Other buttons still reach the delegate but raise no signal; a press raises none either.
    if (event->button() != Qt::LeftButton)
        return;
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit SignalDoubleClicked(index);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // A client's slot may delete the view.
        const QPointer<AbstractItemView> alive(this);
        emit SignalClicked(index);
        // The second signal comes only when the delegate reports a picture hit, and only if the
        // first signal's slots left the view alive.
        if (alive && role != Role::NoPixmapHit)
            emit SignalClicked(index, role);
    }
}

void AbstractItemView::forwardHoverEvent(QHoverEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (auto* delegate = qobject_cast<AbstractItemViewDelegate*>(itemDelegate(index))) {
        QMetaObject::invokeMethod(delegate, "OnHoverEvent", Qt::DirectConnection, Q_ARG(QHoverEvent*, event),
            Q_ARG(QAbstractItemView*, this), Q_ARG(QStyleOptionViewItem, cellOption(index)), Q_ARG(QModelIndex, index));
    }
}

void AbstractItemView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    auto* delegate = qobject_cast<AbstractItemViewDelegate*>(itemDelegate(index));
    if (!delegate)
        return;
    StyleOptionViewItemV5 rowOption(option);
    // Version 5 tells the delegate that the option carries the grid line fields.
    rowOption.version = 5;
    rowOption.showGridLine = m_bShowGridLine;
    rowOption.gridLineColor = m_colorGridLine;
    // Called after QTreeView's row is drawn, so it paints over it.
    delegate->PaintOther(painter, rowOption, index);
}

} // namespace kivui
