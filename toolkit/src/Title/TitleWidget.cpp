/*
 * Lays out a hidden icon label and a TitleLabel in one HBoxLayout under the draggable FancyTitle.
 * The title, pixmap and alignment setters pass straight through to the TitleLabel. The layout
 * setters pass straight through to the row, so any widgets added later sit to the right of the
 * title.
 */
#include "Title/TitleWidget.h"

#include "ShareTools/HBoxLayout.h"
#include "Title/TitleLabel.h"

#include <QLabel>

namespace kivui {

TitleWidget::TitleWidget(QWidget* parent)
    : FancyTitle(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new TitleLabel(this))
    , m_layout(new HBoxLayout(this))
{
    m_iconLabel->setObjectName(QStringLiteral("pIconLabel"));
    // Stays hidden until SetTitleIcon gets a picture that is not null.
    m_iconLabel->hide();

    m_titleLabel->setObjectName(QStringLiteral("pTitleLabel"));
    // Expanding with stretch 1 gives the title all spare width, which TitleLabel needs to centre
    // its text on the bar.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    // Keeps the height-for-width flag the label already had.
    policy.setHeightForWidth(m_titleLabel->sizePolicy().hasHeightForWidth());
    m_titleLabel->setSizePolicy(policy);

    m_layout->addWidget(m_iconLabel);
    m_layout->addWidget(m_titleLabel);
}

TitleWidget::~TitleWidget() = default;

void TitleWidget::SetTitle(const QString& title)
{
    m_titleLabel->SetTitleText(title);
}

QString TitleWidget::GetTitle() const
{
    return m_titleLabel->GetTitleText();
}

void TitleWidget::SetTitlePixmap(const QPixmap& pixmap)
{
    // TitleLabel paints a pixmap in place of the title text.
    m_titleLabel->setPixmap(pixmap);
}

void TitleWidget::SetTitlePixmapAlignment(Qt::Alignment alignment)
{
    // Parent-centring happens only when the alignment includes AlignHCenter.
    m_titleLabel->setAlignment(alignment);
}

void TitleWidget::SetTitleIcon(const QPixmap& pixmap)
{
    // A null pixmap hides the icon label and clears it.
    m_iconLabel->setVisible(!pixmap.isNull());
    m_iconLabel->setPixmap(pixmap);
}

void TitleWidget::AddWidget(QWidget* widget)
{
    // Appended after the title, so the widget sits to its right.
    m_layout->addWidget(widget);
}

void TitleWidget::AddLayout(QLayout* layout)
{
    m_layout->addLayout(layout);
}

void TitleWidget::SetLayoutContentsMargins(int left, int top, int right, int bottom)
{
    m_layout->SetLayoutContentsMargins(left, top, right, bottom);
}

void TitleWidget::SetLayoutSpacing(int spacing)
{
    m_layout->SetLayoutSpacing(spacing);
}

} // namespace kivui
