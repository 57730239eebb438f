#include "Widgets/WidgetChoosen.h"

#include "Button/PushButton.h"
#include "Widgets/CWidgetGroup.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QSpacerItem>

namespace kivui {

namespace {

// The arrow that leads nowhere: the picture, faded. Left to the style, the
// disabled arrow is derived from the palette's window colour, which the
// toolkit's sheets make transparent, and can read as dark as the live one.
QPixmap faded(const QPixmap& picture)
{
    if (picture.isNull())
        return picture;
    QPixmap result(picture.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(0.35);
    painter.drawPixmap(0, 0, picture);
    return result;
}

PushButton* arrowButton(const QString& picture, QWidget* parent)
{
    auto* button = new PushButton(parent);
    button->setFixedSize(15, 32);
    QIcon icon(picture);
    icon.addPixmap(faded(QPixmap(picture)), QIcon::Disabled);
    button->setIcon(icon);
    return button;
}

QSpacerItem* gap()
{
    return new QSpacerItem(8, 10, QSizePolicy::Fixed, QSizePolicy::Preferred);
}

} // namespace

WidgetChoosen::WidgetChoosen(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_btnPrevious(arrowButton(QStringLiteral(":/kivui/Timeslider/Images/Timeslider/MultiMoveLeft.png"), this))
    , m_btnNext(arrowButton(QStringLiteral(":/kivui/Timeslider/Images/Timeslider/MultiMoveRight.png"), this))
    , m_group(new CWidgetGroup(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_btnPrevious);
    m_layout->addItem(gap());
    m_layout->addWidget(m_group);
    m_layout->addItem(gap());
    m_layout->addWidget(m_btnNext);

    connect(m_btnPrevious, &PushButton::clicked, this, &WidgetChoosen::OnPreviousGroup);
    connect(m_btnNext, &PushButton::clicked, this, &WidgetChoosen::OnNextGroup);
    connect(m_group, &CWidgetGroup::SignalUpdateGroupIndex, this, &WidgetChoosen::OnUpdateGroupIndex);
}

WidgetChoosen::~WidgetChoosen() = default;

void WidgetChoosen::AddWidget(QWidget* widget)
{
    m_group->AddWidget(widget);
}

void WidgetChoosen::SetWidgetVisible(QWidget* widget, bool visible)
{
    m_group->SetWidgetVisible(widget, visible);
}

CWidgetGroup* WidgetChoosen::group() const
{
    return m_group;
}

PushButton* WidgetChoosen::previousButton() const
{
    return m_btnPrevious;
}

PushButton* WidgetChoosen::nextButton() const
{
    return m_btnNext;
}

void WidgetChoosen::OnPreviousGroup()
{
    m_group->PreviousGroup();
}

void WidgetChoosen::OnNextGroup()
{
    m_group->NextGroup();
}

void WidgetChoosen::OnUpdateGroupIndex(int iGroupCnt, int iGroupIndex)
{
    if (iGroupIndex < 0 && iGroupIndex > iGroupCnt) {
        m_btnPrevious->setEnabled(false);
        m_btnNext->setEnabled(false);
    } else if (iGroupIndex <= 1) {
        m_btnPrevious->setEnabled(false);
        m_btnNext->setEnabled(iGroupCnt > 1);
    } else if (iGroupIndex == iGroupCnt) {
        m_btnPrevious->setEnabled(true);
        m_btnNext->setEnabled(false);
    } else if (iGroupIndex < iGroupCnt) {
        m_btnPrevious->setEnabled(true);
        m_btnNext->setEnabled(true);
    }
}

} // namespace kivui
