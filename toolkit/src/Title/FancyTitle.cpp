/*
 * Moves the title's window by drag: a press records the cursor's offset from the window's
 * top-left, each move places the window at the cursor minus that offset, and a release clears it
 * back to NoPress. When double-click is enabled, a double-click, or a drag while the window is
 * maximised or full screen, minimises the window. Resizes and minimising are reported through
 * SignalWndSizeStatusChanged.
 */
#include "Title/FancyTitle.h"

#include "Core/Helpers.h"
#include "Core/ScreenGeometry.h"

#include <QMouseEvent>
#include <QPointer>

namespace kivui {

// The sentinel that mouseMoveEvent checks before moving anything.
const QPoint FancyTitle::NoPress(-1, -1);

FancyTitle::FancyTitle(QWidget* parent)
    : QFrame(parent)
    , m_pressOffset(NoPress)
{
}

FancyTitle::~FancyTitle() = default;

void FancyTitle::SetOpenWidgetMoveEnable(bool enable)
{
    m_moveEnabled = enable;
}

void FancyTitle::SetOpenDoubleClickEnable(bool enable)
{
    m_doubleClickEnabled = enable;
}

QWidget* FancyTitle::titleWindow() const
{
    return GetIndependentWindow(const_cast<FancyTitle*>(this), nullptr);
}

void FancyTitle::minimizeTitleWindow()
{
    QWidget* window = titleWindow();
    if (!window)
        return;
    window->showMinimized();
    emit SignalWndSizeStatusChanged();
}

void FancyTitle::OnImitateDoubleClick()
{
    if (m_doubleClickEnabled)
        minimizeTitleWindow();
}

void FancyTitle::mousePressEvent(QMouseEvent* event)
{
    // A client's slot may delete the title with its window.
    const QPointer<FancyTitle> alive(this);
    // Emitted before any filtering, for every button; the QPointer then tells whether a slot
    // deleted the title.
    emit SignalClicked();
    if (!alive || event->button() != Qt::LeftButton || !m_moveEnabled)
        return;
    QWidget* window = titleWindow();
    // No drag starts while the window is full screen by either test.
    if (!window || IsFullScreen(window) || window->isFullScreen())
        return;
    // Measured from the window's own top-left, so a title nested deeper in
    // the window does not make the window jump at the first move.
    m_pressOffset = event->globalPos() - window->pos();
}

void FancyTitle::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a press recorded since the last release are ignored.
    if (m_pressOffset.x() == NoPress.x() || m_pressOffset.y() == NoPress.y())
        return;
    QWidget* window = titleWindow();
    if (!window)
        return;
    // Dragging a maximised or full-screen window minimises it first, but only when double-click is
    // enabled.
    if ((IsMaximized(window) || IsFullScreen(window)) && m_doubleClickEnabled)
        minimizeTitleWindow();
    // Example: with the window at (100,150) and a press at (300,200), the offset is (200,50); a
    // move to (400,260) places the window at (200,210), provided GetAvailablePoint leaves that
    // point unchanged.
    window->move(GetAvailablePoint(event->globalPos()) - m_pressOffset);
}

void FancyTitle::mouseReleaseEvent(QMouseEvent*)
{
    m_pressOffset = NoPress;
}

void FancyTitle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_doubleClickEnabled)
        minimizeTitleWindow();
}

void FancyTitle::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Emitted after the base handler, so receivers see the new size.
    emit SignalWndSizeStatusChanged();
}

} // namespace kivui
