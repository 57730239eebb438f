/*
 * Wraps a VolumeWidget pop-up in a tool button: the volume and sound-state calls pass straight
 * through to the pop-up, its signals are relayed or turned into icon updates, and each press shows
 * it above the button. The icon is recomputed whenever an icon property or the pop-up's sound
 * state changes.
 */
#include "ToolBar/VolumeButton.h"

#include "Core/ScreenGeometry.h"
#include "ToolBar/VolumeWidget.h"

#include <QMouseEvent>
#include <QStyle>

namespace kivui {

VolumeButton::VolumeButton(QWidget* parent)
    : QToolButton(parent)
    , m_pVolumeWidget(new VolumeWidget(this))
{
    // Runs before the connections, with the pop-up still in its starting closed state, so the
    // button has an icon from the start.
    updateButtonIcon();
    connect(m_pVolumeWidget, &VolumeWidget::SignalVolumeValueChanged, this, &VolumeButton::SignalVolumeValueChanged);
    connect(m_pVolumeWidget, &VolumeWidget::SignalSoundBtnClicked, this, &VolumeButton::OnSoundBtnClicked);
    // Connected ahead of the relay below, so this slot runs first and clients already see the new
    // icon when the state signal reaches them.
    connect(m_pVolumeWidget, &VolumeWidget::SignalSoundOpened, this, &VolumeButton::OnSoundOpenedChanged);
    connect(m_pVolumeWidget, &VolumeWidget::SignalSoundOpened, this, &VolumeButton::SignalSoundOpened);
}

VolumeButton::~VolumeButton() = default;

void VolumeButton::SetVolumeValue(int iValue)
{
    m_pVolumeWidget->SetVolumeValue(iValue);
}

int VolumeButton::GetVolumeValue() const
{
    return m_pVolumeWidget->GetVolumeValue();
}

void VolumeButton::OpenSound()
{
    m_pVolumeWidget->OpenSound();
}

void VolumeButton::CloseSound()
{
    m_pVolumeWidget->CloseSound();
}

bool VolumeButton::IsSoundOpened() const
{
    return m_pVolumeWidget->IsSoundOpened();
}

void VolumeButton::SetOpenSoundIcon(const QIcon& icon)
{
    m_iconOpen = icon;
    updateButtonIcon();
}

void VolumeButton::SetCloseSoundIcon(const QIcon& icon)
{
    m_iconClose = icon;
    updateButtonIcon();
}

void VolumeButton::PopupVolumeWidget()
{
    // For a 40-pixel button and the 27-pixel-wide pop-up, x = (40 - 27) / 2 = 6 by integer
    // division; y is minus the pop-up's height, so the pop-up's bottom meets the button's top.
    const QPoint wanted = mapToGlobal(QPoint((width() - m_pVolumeWidget->width()) / 2, -m_pVolumeWidget->height()));
    const QRect available = GetAvailableGeometry(QRect(wanted, m_pVolumeWidget->size()), this);
    m_pVolumeWidget->move(available.topLeft());
    m_pVolumeWidget->show();
}

void VolumeButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    PopupVolumeWidget();
}

void VolumeButton::hideEvent(QHideEvent* event)
{
    // The pop-up is a window of its own, so it is hidden here to keep it from staying up without
    // its button.
    m_pVolumeWidget->hide();
    QToolButton::hideEvent(event);
}

void VolumeButton::OnSoundOpenedChanged(bool)
{
    updateButtonIcon();
}

void VolumeButton::OnSoundBtnClicked()
{
    emit SignalSoundOpened(!IsSoundOpened());
}

void VolumeButton::updateButtonIcon()
{
    const bool open = IsSoundOpened();
    QIcon icon = open ? m_iconOpen : m_iconClose;
    if (icon.isNull())
        icon = m_pVolumeWidget->GetVolumeIcon();
    // Without the toolkit's sheet nobody gives icons: the style's own.
    if (icon.isNull())
        icon = style()->standardIcon(open ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted);
    setIcon(icon);
}

} // namespace kivui
