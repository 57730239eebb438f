#ifndef KIVUI_VOLUMEWIDGET_H
#define KIVUI_VOLUMEWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QIcon>

#include <memory>

namespace Ui {
class VolumeWidgetUi;
}

namespace kivui {

// A small pop-up with a vertical volume slider (0 to 65535) and a sound
// on/off button. The sound starts closed, with the slider disabled; the
// button only reports its clicks (SignalSoundBtnClicked), the owner decides
// with OpenSound()/CloseSound(). The two icons are properties, so style
// sheets set them ("qproperty-m_iconOpen", "qproperty-m_iconClose").
class LUMORA_EXPORT VolumeWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QIcon m_iconOpen READ GetOpenSoundIcon WRITE SetOpenSoundIcon)
    Q_PROPERTY(QIcon m_iconClose READ GetCloseSoundIcon WRITE SetCloseSoundIcon)

public:
    explicit VolumeWidget(QWidget* parent = nullptr);
    ~VolumeWidget() override;

    // Each emits SignalSoundOpened once, on a change of state only.
    void OpenSound();
    void CloseSound();
    bool IsSoundOpened() const { return m_bSoundOpened; }

    // Emits SignalVolumeValueChanged when the value changes.
    void SetVolumeValue(int iValue);
    int GetVolumeValue() const;

    void SetOpenSoundIcon(const QIcon& icon);
    QIcon GetOpenSoundIcon() const { return m_iconOpen; }
    void SetCloseSoundIcon(const QIcon& icon);
    QIcon GetCloseSoundIcon() const { return m_iconClose; }
    // The sound button's current icon.
    QIcon GetVolumeIcon() const;
    // Shows the icon of the current state; enables the slider exactly while
    // the sound is open.
    void UpdateVolumeIcon();

signals:
    void SignalVolumeValueChanged(int iValue);
    void SignalSoundOpened(bool bOpened);
    void SignalSoundBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    // For clients to connect: follows a volume set elsewhere without
    // emitting anything.
    void OnVolumeValueChanged(int iValue);
    void OnVolumeRangeChanged(int iMin, int iMax);

private:
    void setSoundOpened(bool opened);

    const std::unique_ptr<Ui::VolumeWidgetUi> ui;
    bool m_bSoundOpened = false;
    QIcon m_iconOpen;
    QIcon m_iconClose;
};

} // namespace kivui

#endif // KIVUI_VOLUMEWIDGET_H
