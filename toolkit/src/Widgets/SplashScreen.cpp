/*
 * Holds the message, its alignment and colour, and the version. Every setter repaints at once and
 * then handles pending events other than user input, so the text appears while start-up work keeps
 * the event loop busy.
 */
#include "Widgets/SplashScreen.h"

#include <QCoreApplication>
#include <QPainter>

namespace kivui {

SplashScreen::SplashScreen(const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags)
{
}

SplashScreen::SplashScreen(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags)
{
    // Qt 5 deprecates QSplashScreen's parent constructor; the parent is set here.
    setParent(parent, windowFlags());
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::SetMessageInfo(const QString& message, Qt::Alignment alignment, const QColor& color)
{
    m_message = message;
    m_messageAlignment = alignment;
    m_messageColor = color;
    showNow();
}

void SplashScreen::SetVersionInfo(const QString& version)
{
    m_version = version;
    showNow();
}

void SplashScreen::showNow()
{
    // repaint paints now, where update would wait for an event loop that start-up code may not be
    // running.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashScreen::mousePressEvent(QMouseEvent* /*event*/)
{
    // Stays up until the program finishes it.
}

void SplashScreen::drawContents(QPainter* painter)
{
    const int w = width();
    // Saved and restored so that the version line is drawn with the painter's own pen, not in the
    // message colour.
    painter->save();
    painter->setPen(m_messageColor);
    painter->drawText(QRect(24, 235, w - 48, 40), int(m_messageAlignment), m_message);
    painter->restore();
    painter->drawText(QRect(24, 274, w - 48, 83), Qt::AlignLeft | Qt::AlignVCenter, m_version);
}

} // namespace kivui
