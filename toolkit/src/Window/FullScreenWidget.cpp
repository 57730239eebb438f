#include "Window/FullScreenWidget.h"

#include "Core/Helpers.h"

#include <QKeyEvent>

namespace kivui {
namespace {

const int WindowTypeBits = Qt::Window | Qt::SubWindow;

} // namespace

FullScreenWidget::FullScreenWidget(QWidget* parent)
    : QWidget(parent)
    , m_windowTypeBits(int(windowFlags()) & WindowTypeBits)
{
}

FullScreenWidget::~FullScreenWidget() = default;

void FullScreenWidget::SetFullScreen(bool fullScreen)
{
    if (fullScreen != IsFullScreen()) {
        if (fullScreen)
            enterFullScreen();
        else
            leaveFullScreen();
    }
    emit SignalScreenChanged();
}

void FullScreenWidget::EnterFullScreen()
{
    SetFullScreen(true);
}

void FullScreenWidget::ExitFullScreen()
{
    SetFullScreen(false);
}

bool FullScreenWidget::IsFullScreen() const
{
    return WidgetSizeFactory::IsFullScreen(const_cast<FullScreenWidget*>(this));
}

void FullScreenWidget::OnChangeScreen()
{
    SetFullScreen(!IsFullScreen());
}

QWidget* FullScreenWidget::hostWindow() const
{
    return GetIndependentWindow(parentWidget(), nullptr);
}

void FullScreenWidget::enterFullScreen()
{
    const int flags = int(windowFlags());
    m_windowTypeBits = flags & WindowTypeBits;
    // Toggling the sub-window bits and adding Qt::Window turns a plain child
    // into a top-level window that keeps its parent.
    setWindowFlags(
        Qt::WindowFlags((flags ^ Qt::SubWindow) | Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    ShowFullScreen(this, false);
    if (QWidget* host = hostWindow())
        host->hide();
}

void FullScreenWidget::leaveFullScreen()
{
    const int flags = int(windowFlags());
    setWindowFlags(Qt::WindowFlags((flags ^ (WindowTypeBits | Qt::WindowStaysOnTopHint)) | m_windowTypeBits));
    ShowNormal(this, QSize(-1, -1), false);
    if (QWidget* host = hostWindow())
        host->show();
    // Changing the flags hid the widget; back inside a parent that is on
    // screen it would otherwise stay hidden.
    show();
}

void FullScreenWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        SetFullScreen(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kivui
