/*
 * Fills the widget with one named child through a zero-margin layout and leaves its own background
 * translucent, so only the child's style-sheet painting shows.
 */
#include "Widgets/CoverWidget.h"

#include <QHBoxLayout>

namespace kivui {

CoverWidget::CoverWidget(QWidget* parent)
    : Widget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_cover(new QWidget(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_cover->setObjectName(QStringLiteral("m_cover"));
    m_layout->addWidget(m_cover);
    setAttribute(Qt::WA_TranslucentBackground);
}

CoverWidget::~CoverWidget()
{
    delete m_cover;
    m_cover = nullptr;
    delete m_layout;
    m_layout = nullptr;
}

} // namespace kivui
