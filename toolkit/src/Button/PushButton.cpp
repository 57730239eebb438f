/*
 * Implements the toolkit push button. event() offers tool-tip events to the custom tip before
 * QPushButton sees them. The enter and leave handlers emit their signals before the base handling.
 * paintEvent builds its own style option, escaping ampersands and dropping an icon that does not
 * fit beside the text, and then lets the style draw the control.
 */
#include "Button/PushButton.h"

#include "ToolTip/CustomToolTip_p.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace kivui {

namespace {

// Room the style leaves between icon and text, taken from how Qt's own
// push button lays them out.
const int kIconTextGap = 5;

// Picks the icon mode from the option's state. Disabled is checked first, focus makes the icon
// active, and anything else is normal.
QIcon::Mode iconMode(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (state & QStyle::State_HasFocus)
        return QIcon::Active;
    return QIcon::Normal;
}

} // namespace

PushButton::PushButton(QWidget* parent)
    : QPushButton(parent)
{
}

PushButton::PushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

PushButton::PushButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
}

PushButton::~PushButton() = default;

void PushButton::setCustomToolTip(const QString& tip)
{
    m_customToolTip = tip;
}

bool PushButton::event(QEvent* event)
{
    // When the helper reports that it handled the event, the base class never receives it, so the
    // ordinary toolTip path does not run.
    if (ShowCustomToolTip(event, m_customToolTip, this))
        return true;
    return QPushButton::event(event);
}

void PushButton::enterEvent(QEvent* event)
{
    emit SignalMouseEnter();
    QPushButton::enterEvent(event);
}

void PushButton::leaveEvent(QEvent* event)
{
    emit SignalMouseLeave();
    QPushButton::leaveEvent(event);
}

void PushButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // Doubled, the style draws the ampersand itself and underlines nothing.
    if (option.text.contains(QLatin1Char('&')))
        option.text.replace(QLatin1Char('&'), QLatin1String("&&"));

    // Only a button with both an icon and a text can run out of room. The icon is measured at the
    // pixmap the style would pick for the current mode and check state.
    if (!icon().isNull() && !option.text.isEmpty()) {
        const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const QPixmap pixmap = option.icon.pixmap(
            option.iconSize, iconMode(option.state), (option.state & QStyle::State_On) ? QIcon::On : QIcon::Off);
        // Dividing by the device pixel ratio compares in logical pixels: a 32-pixel-wide pixmap at
        // ratio 2 counts as 16.
        const int pixmapWidth = qRound(pixmap.width() / pixmap.devicePixelRatioF());
        const int textWidth = option.fontMetrics.boundingRect(option.text).width();
        // For example, a 16-pixel icon, 80-pixel text and the 5-pixel gap need 101 pixels. In a
        // 90-pixel contents rectangle the icon is cleared and only the text is drawn.
        if (pixmapWidth + textWidth + kIconTextGap > contents.width()) {
            option.icon = QIcon();
            option.iconSize = QSize(-1, -1);
        }
    }

    painter.drawControl(QStyle::CE_PushButton, option);
}

bool PushButton::hitButton(const QPoint& pos) const
{
    // Every point of the widget's rectangle counts as on the button, margins included, whatever
    // area the style itself would draw.
    return rect().contains(pos);
}

} // namespace kivui
