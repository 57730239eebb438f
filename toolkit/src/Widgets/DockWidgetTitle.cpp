/*
 * Places the content widget, if any, in a zero-margin grid and reports the content's size hints as
 * its own. Once the content is destroyed, the QPointer reads null and the base hints are used.
 */
#include "Widgets/DockWidgetTitle.h"

#include <QGridLayout>

namespace kivui {

DockWidgetTitle::DockWidgetTitle(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    if (content)
        grid->addWidget(content);
}

DockWidgetTitle::~DockWidgetTitle() = default;

QSize DockWidgetTitle::sizeHint() const
{
    return m_content ? m_content->sizeHint() : QWidget::sizeHint();
}

QSize DockWidgetTitle::minimumSizeHint() const
{
    return m_content ? m_content->minimumSizeHint() : QWidget::minimumSizeHint();
}

} // namespace kivui
