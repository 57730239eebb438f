/*
 * Holds the sound state and the volume slider behind the volume pop-up: the slider's changes and
 * the sound button's clicks are re-emitted as signals, and the state changes only through
 * OpenSound and CloseSound, which refresh the button's icon and the slider's enabled state before
 * signalling.
 */
#include "ToolBar/VolumeWidget.h"

#include "ui_VolumeWidget.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace kivui {

VolumeWidget::VolumeWidget(QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , ui(new Ui::VolumeWidgetUi)
{
    // Qt::Popup makes this frame a window of its own; this attribute lets it still take its font
    // and palette from the parent.
    setAttribute(Qt::WA_WindowPropagation);
    setFixedSize(27, 128);
    ui->setupUi(this);
    connect(ui->m_pVolumeSlider, &QSlider::valueChanged, this, &VolumeWidget::SignalVolumeValueChanged);
    connect(ui->m_pVolumnBtn, &QToolButton::clicked, this, &VolumeWidget::SignalSoundBtnClicked);
}

VolumeWidget::~VolumeWidget() = default;

void VolumeWidget::OpenSound()
{
    setSoundOpened(true);
}

void VolumeWidget::CloseSound()
{
    setSoundOpened(false);
}

void VolumeWidget::setSoundOpened(bool opened)
{
    if (m_bSoundOpened == opened)
        return;
    // The state is stored before the icon update and the signal, so UpdateVolumeIcon and any slot
    // reading IsSoundOpened or GetVolumeIcon see the new state.
    m_bSoundOpened = opened;
    UpdateVolumeIcon();
    emit SignalSoundOpened(opened);
}

void VolumeWidget::SetVolumeValue(int iValue)
{
    ui->m_pVolumeSlider->setValue(iValue);
}

int VolumeWidget::GetVolumeValue() const
{
    return ui->m_pVolumeSlider->value();
}

void VolumeWidget::SetOpenSoundIcon(const QIcon& icon)
{
    m_iconOpen = icon;
    UpdateVolumeIcon();
}

void VolumeWidget::SetCloseSoundIcon(const QIcon& icon)
{
    m_iconClose = icon;
    UpdateVolumeIcon();
}

QIcon VolumeWidget::GetVolumeIcon() const
{
    return ui->m_pVolumnBtn->icon();
}

void VolumeWidget::UpdateVolumeIcon()
{
    ui->m_pVolumnBtn->setIcon(m_bSoundOpened ? m_iconOpen : m_iconClose);
    ui->m_pVolumeSlider->setEnabled(m_bSoundOpened);
}

void VolumeWidget::mousePressEvent(QMouseEvent* event)
{
    // The press that closes the pop-up over its own button must not reach
    // that button again, or it would open the pop-up right away.
    if (QWidget* owner = parentWidget()) {
        // The parent's rectangle in global coordinates, so it can be compared with the press's
        // global position.
        const QRect ownerArea(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        if (ownerArea.contains(event->globalPos()))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QFrame::mousePressEvent(event);
}

void VolumeWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
}

void VolumeWidget::OnVolumeValueChanged(int iValue)
{
    // Blocking the slider's signals keeps this set from reaching SignalVolumeValueChanged through
    // the connection made in the constructor.
    const QSignalBlocker blocker(ui->m_pVolumeSlider);
    ui->m_pVolumeSlider->setValue(iValue);
}

void VolumeWidget::OnVolumeRangeChanged(int iMin, int iMax)
{
    ui->m_pVolumeSlider->setRange(iMin, iMax);
}

} // namespace kivui
