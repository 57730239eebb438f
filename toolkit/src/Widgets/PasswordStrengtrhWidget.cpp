/*
 * Stores the colours, strength and display mode given to the constructor or the setters, and each
 * setter emits its change signal. paintEvent turns these values into the bar. Painting fills the
 * whole widget with the background colour, then fills one, two or three segments from the left,
 * according to the strength after an optional mask. The meta types are registered under their
 * short names again on each construction.
 */
#include "Widgets/PasswordStrengtrhWidget.h"

#include <QPainter>

namespace kivui {

namespace {

void registerTypes()
{
    // The short names client programs connect by.
    qRegisterMetaType<PasswordStrengtrhWidget::PasswordStrength>("PasswordStrengtrhWidget::PasswordStrength");
    qRegisterMetaType<PasswordStrengtrhWidget::DisplayMode>("PasswordStrengtrhWidget::DisplayMode");
}

} // namespace

PasswordStrengtrhWidget::PasswordStrengtrhWidget(QWidget* parent)
    : PasswordStrengtrhWidget(Qt::transparent, Qt::red, Qt::yellow, Qt::green, Unrated, PlainColors, parent)
{
}

PasswordStrengtrhWidget::PasswordStrengtrhWidget(const QColor& lowLevelColor, const QColor& weakColor,
    const QColor& mediumColor, const QColor& strongColor, PasswordStrength strength, DisplayMode displayMode,
    QWidget* parent)
    : Widget(parent)
    , m_lowLevelColor(lowLevelColor)
    , m_weakColor(weakColor)
    , m_mediumColor(mediumColor)
    , m_strongColor(strongColor)
    , m_strength(strength)
    , m_displayMode(displayMode)
{
    // Both constructors reach this call, because the default constructor forwards here.
    registerTypes();
}

PasswordStrengtrhWidget::~PasswordStrengtrhWidget() = default;

QColor PasswordStrengtrhWidget::lowLevelColor() const
{
    return m_lowLevelColor;
}

QColor PasswordStrengtrhWidget::weakColor() const
{
    return m_weakColor;
}

QColor PasswordStrengtrhWidget::mediumColor() const
{
    return m_mediumColor;
}

QColor PasswordStrengtrhWidget::strongColor() const
{
    return m_strongColor;
}

PasswordStrengtrhWidget::PasswordStrength PasswordStrengtrhWidget::passwordStrength() const
{
    return m_strength;
}

PasswordStrengtrhWidget::DisplayMode PasswordStrengtrhWidget::displayMode() const
{
    return m_displayMode;
}

void PasswordStrengtrhWidget::setLowLevelColor(QColor color)
{
    m_lowLevelColor = color;
    emit lowLevelColorChanged(color);
}

void PasswordStrengtrhWidget::setWeakColor(QColor color)
{
    m_weakColor = color;
    emit weakColorChanged(color);
}

void PasswordStrengtrhWidget::setMediumColor(QColor color)
{
    m_mediumColor = color;
    emit mediumColorChanged(color);
}

void PasswordStrengtrhWidget::setStrongColor(QColor color)
{
    m_strongColor = color;
    emit strongColorChanged(color);
}

void PasswordStrengtrhWidget::setPasswordStrength(PasswordStrength strength)
{
    m_strength = strength;
    emit passwordStrengthChanged(strength);
}

void PasswordStrengtrhWidget::setDisplayMode(DisplayMode displayModeValue)
{
    m_displayMode = displayModeValue;
    emit displayModeChanged(displayModeValue);
}

void PasswordStrengtrhWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const int w = width();
    const int h = height();
    // The background fill covers the whole bar first, so unlit segments show the low-level colour.
    // The default Qt::transparent fill changes nothing on screen.
    painter.fillRect(QRect(0, 0, w, h), m_lowLevelColor);

    // Three segments of a rounded third; the last starts a hair before two
    // thirds so that rounding never leaves a gap before it.
    const double third = w / 3.0;
    // For w = 101, third is 33.67 and each segment is 34 wide. The first covers 0 to 33, the
    // second starts at int(33.67) = 33, and the last starts at int(67.23) = 67 and reaches 100, so
    // the first and second share pixel 33.
    const int segmentWidth = int(third + 0.5);
    const QRect first(0, 0, segmentWidth, h);
    const QRect second(int(third), 0, segmentWidth, h);
    const QRect last(int(2 * third - 0.1), 0, segmentWidth, h);

    // The default PlainColors (0x1000) has neither the mask bit nor GradedColors, so the strength
    // is used as stored and each lit segment takes the colour of the level reached.
    const int strength = (m_displayMode & MaskStrength) ? (m_strength & Weak) : m_strength;
    const bool graded = m_displayMode & GradedColors;
    // Painted last to first, so the first wins where neighbours overlap.
    switch (strength) {
    // With GradedColors the three segments read weak, medium and strong from left to right;
    // without it all three are strong.
    case Strong:
        painter.fillRect(last, m_strongColor);
        painter.fillRect(second, graded ? m_mediumColor : m_strongColor);
        painter.fillRect(first, graded ? m_weakColor : m_strongColor);
        break;
    case Medium:
        painter.fillRect(second, m_mediumColor);
        painter.fillRect(first, graded ? m_weakColor : m_mediumColor);
        break;
    case Weak:
        painter.fillRect(first, m_weakColor);
        break;
    default:
        break;
    }
    // Widget's style-sheet background is deliberately not painted over the bar.
}

void PasswordStrengtrhWidget::resizeEvent(QResizeEvent* event)
{
    // Paints at once, before the base class handles the resize.
    repaint();
    Widget::resizeEvent(event);
}

} // namespace kivui
