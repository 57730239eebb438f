/*
 * Builds one group's title bar as a horizontal row: the info button (hidden until enabled), the
 * elided title, an expanding spacer, any role buttons, and the fold/expand button at the far
 * right. Every role button's click goes through OnBtnClicked, which looks up the sender's role in
 * m_mapBtn and reports it with the group's index. Hovering the info button or the bar, double
 * clicks and the fold/expand button are passed on as signals. UpdateExpandBtn renames the
 * fold/expand button and polishes it again, so that style sheets apply the new name.
 */
#include "PictureList/TitleBar.h"

#include "Button/PushButton.h"
#include "Core/FitSize_p.h"
#include "Label/ElidedLabel_p.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>

namespace kivui {

TitleBar::TitleBar(int, QString strTitle, unsigned int uIndex, QWidget* parent)
    : QFrame(parent)
    , m_uIndex(uIndex)
    , m_pLabel(new ElidedLabel(this))
    , m_pHLayout(new QHBoxLayout(this))
    , m_pExpandButton(new PushButton(this))
    , m_pExInfoButton(new PushButton(this))
{
    setObjectName(QStringLiteral("CTitleBar"));
    m_pLabel->setObjectName(QStringLiteral("label"));
    // A long title ends in an ellipsis in the group's width, whole in the tip.
    m_pLabel->setText(strTitle);
    m_pLabel->setToolTip(strTitle);

    m_pExInfoButton->setObjectName(QStringLiteral("m_pExInfoButton"));
    m_pExInfoButton->setFixedSize(24, 24);
    m_pExInfoButton->hide();
    // The toolkit's sheet gives the skin's pictures by object name; bare, the
    // style's own.
    m_pExInfoButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    m_pExpandButton->setObjectName(QStringLiteral("m_pExpandButton"));
    m_pExpandButton->setFixedSize(22, 22);
    m_pExpandButton->setToolTip(tr("Shrink"));
    m_pExpandButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));

    m_pHLayout->setSpacing(3);
    m_pHLayout->setContentsMargins(6, 0, 6, 0);
    m_pHLayout->addWidget(m_pExInfoButton);
    m_pHLayout->addWidget(m_pLabel);
    m_pHLayout->addItem(new QSpacerItem(6, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pHLayout->addWidget(m_pExpandButton);

    // Entering and leaving the info button are passed on unchanged as the show and hide signals;
    // the bar shows nothing itself.
    connect(m_pExInfoButton, &PushButton::SignalMouseEnter, this, &TitleBar::SignalShowExInfo);
    connect(m_pExInfoButton, &PushButton::SignalMouseLeave, this, &TitleBar::SignalHideExInfo);
    connect(m_pExpandButton, &QPushButton::clicked, this, &TitleBar::SignalExpandBtnClicked);
}

TitleBar::~TitleBar() = default;

unsigned int TitleBar::GetIndex() const
{
    return m_uIndex;
}

void TitleBar::AddButton(const int& iRole, const QString& strText, const QString& strTip, const QIcon& icon)
{
    auto* button = new PushButton(this);
    if (!icon.isNull())
        button->setIcon(icon);
    if (!strText.isEmpty())
        button->setText(strText);
    if (!strTip.isEmpty())
        button->setToolTip(strTip);
    // 32 pixels hold neither "Export" nor an icon and a text in our fonts.
    FitFixedSize(button, 32, 24);
    // Inserting at count() - 1 places each new button just before the fold/expand button, in the
    // order added. For example, [info, label, spacer, expand] has a count of 4, so the new button
    // goes in at 3: [info, label, spacer, new, expand].
    m_pHLayout->insertWidget(m_pHLayout->count() - 1, button);
    m_mapBtn.insert(iRole, button);
    connect(button, &QPushButton::clicked, this, &TitleBar::OnBtnClicked);
}

void TitleBar::OnBtnClicked()
{
    auto* button = qobject_cast<PushButton*>(sender());
    // A button whose role was later added again is no longer a value in the map, so its clicks
    // report role 0.
    const int role = m_mapBtn.key(button, 0);
    emit SignalBtnClicked(role, m_uIndex);
}

void TitleBar::SetButtonEnabled(int iRole, bool bEnabled)
{
    // An unknown role changes nothing.
    if (QPushButton* button = m_mapBtn.value(iRole, nullptr))
        button->setEnabled(bEnabled);
}

void TitleBar::UpdateExpandBtn(bool bExpanded)
{
    m_pExpandButton->setObjectName(bExpanded ? QStringLiteral("m_pExpandButton") : QStringLiteral("m_pFoldButton"));
    m_pExpandButton->setToolTip(bExpanded ? tr("Shrink") : tr("Expand"));
    m_pExpandButton->setIcon(
        style()->standardIcon(bExpanded ? QStyle::SP_TitleBarShadeButton : QStyle::SP_TitleBarUnshadeButton));
    // The style sheet selects on the object name.
    m_pExpandButton->style()->unpolish(m_pExpandButton);
    m_pExpandButton->style()->polish(m_pExpandButton);
}

void TitleBar::SetExInfoEnable(bool bEnable)
{
    m_pExInfoButton->setVisible(bEnable);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent*)
{
    // Only the group's index is reported; the base handler is not called.
    emit SignalDbClicked(m_uIndex);
}

void TitleBar::enterEvent(QEvent* event)
{
    emit SignalEnter();
    QFrame::enterEvent(event);
}

void TitleBar::leaveEvent(QEvent* event)
{
    emit SignalLeave();
    QFrame::leaveEvent(event);
}

} // namespace kivui
