/*
 * Draws a plain button as a QToolBox tab. paintEvent fills a QStyleOptionToolBox through
 * initStyleOption, which adds the selected state while the button is expanded. It then asks the
 * style to draw CE_ToolBoxTab with the parent widget, so the parent's style-sheet rules reach the
 * tab. The size hints allow for an icon at the style's small-icon size.
 */
#include "ToolBar/CToolBoxButton.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBox>

namespace kivui {

CToolBoxButton::CToolBoxButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setBackgroundRole(QPalette::Window);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setFocusPolicy(Qt::NoFocus);
}

CToolBoxButton::~CToolBoxButton() = default;

void CToolBoxButton::SetExpanded(bool expanded)
{
    m_bExpanded = expanded;
    update();
}

int CToolBoxButton::smallIconSize() const
{
    return style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, parentWidget());
}

QSize CToolBoxButton::sizeHint() const
{
    // Example: with a 16-pixel small icon this becomes 26 by 24, and a 60 by 14 text becomes 60 by
    // 22, so the hint is 86 by 24 before the global strut.
    QSize iconSize(8, 8);
    if (!icon().isNull()) {
        const int s = smallIconSize();
        iconSize += QSize(s + 2, s);
    }
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(0, 8);
    const QSize total(iconSize.width() + textSize.width(), qMax(iconSize.height(), textSize.height()));
    return total.expandedTo(QApplication::globalStrut());
}

QSize CToolBoxButton::minimumSizeHint() const
{
    // With no icon, an invalid size is returned, so the hint sets no minimum.
    if (icon().isNull())
        return QSize();
    const int s = smallIconSize();
    return QSize(s + 8, s + 8);
}

void CToolBoxButton::initStyleOption(QStyleOptionToolBox* option) const
{
    if (!option)
        return;
    option->initFrom(this);
    if (m_bExpanded)
        option->state |= QStyle::State_Selected;
    option->text = text();
    option->icon = icon();
}

void CToolBoxButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionToolBox option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ToolBoxTab, &option, &painter, parentWidget());
}

} // namespace kivui
