/*
 * Builds the tile from the generated form: a BackWidget goes into the form's border layout with no
 * margins, and the checkable tool button fills that BackWidget through its own zero-margin layout.
 * The BackWidget paints its stored picture stretched to its size, and the button, as its child, is
 * drawn over it. Each click, press, release and toggle of the button is passed on as the tile's
 * own signal.
 */
#include "Widgets/CheckWidget.h"

#include "ui_CheckWidget.h"

#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivui {

CheckWidget::BackWidget::BackWidget(QWidget* parent)
    : QWidget(parent)
{
}

void CheckWidget::BackWidget::setPicture(const QPixmap& picture)
{
    m_picture = picture;
}

void CheckWidget::BackWidget::paintEvent(QPaintEvent* event)
{
    if (!m_picture.isNull()) {
        QPainter painter(this);
        // IgnoreAspectRatio stretches a picture of another shape to the holder's shape, and the
        // scaled copy is made again on every paint.
        painter.drawPixmap(0, 0, m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    // Runs after the picture is drawn; with no picture only this base painting happens.
    QWidget::paintEvent(event);
}

CheckWidget::CheckWidget(QWidget* parent)
    : Widget(parent)
    , ui(new Ui::CheckWidget)
    , m_backWidget(new BackWidget)
    , m_btnClick(new QToolButton)
{
    ui->setupUi(this);
    // Style-sheet selectors by object name see "m_borderWidget", which differs from the member's
    // name.
    m_backWidget->setObjectName(QStringLiteral("m_borderWidget"));
    ui->m_borderLayout->addWidget(m_backWidget);
    ui->m_borderLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttonLayout = new QVBoxLayout(m_backWidget);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_btnClick->setObjectName(QStringLiteral("m_btnClick"));
    buttonLayout->addWidget(m_btnClick);
    m_btnClick->setCheckable(true);

    connect(m_btnClick, &QToolButton::clicked, this, &CheckWidget::clicked);
    connect(m_btnClick, &QToolButton::pressed, this, &CheckWidget::pressed);
    connect(m_btnClick, &QToolButton::released, this, &CheckWidget::released);
    // toggle has no argument, so a receiver reads the new state with isChecked.
    connect(m_btnClick, &QToolButton::toggled, this, &CheckWidget::toggle);
}

CheckWidget::~CheckWidget() = default;

bool CheckWidget::isCheckable() const
{
    return m_btnClick->isCheckable();
}

bool CheckWidget::isChecked() const
{
    return m_btnClick->isChecked();
}

void CheckWidget::setChecked(bool checked)
{
    m_btnClick->setChecked(checked);
}

void CheckWidget::setBackgroundImage(QImage image)
{
    // Only the pixmap is kept, not the image.
    m_backWidget->setPicture(QPixmap::fromImage(image, Qt::AutoColor));
}

void CheckWidget::resizeEvent(QResizeEvent* event)
{
    // The button always covers the whole tile.
    m_btnClick->setFixedSize(rect().size());
    Widget::resizeEvent(event);
}

} // namespace kivui
