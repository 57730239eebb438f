#ifndef KIVUI_VOLUMEBUTTON_H
#define KIVUI_VOLUMEBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QIcon>
#include <QToolButton>

namespace kivui {

class VolumeWidget;

// A tool button that opens its volume pop-up (a kivui::VolumeWidget it owns)
// centred above itself when pressed, and shows one icon while the sound is
// on and another while it is off (the pop-up's icon when its own is null).
// A click on the pop-up's sound button is relayed as a request:
// SignalSoundOpened with the wanted state, the state unchanged; the client
// answers with OpenSound()/CloseSound(), which signal again with the new state.
class LUMORA_EXPORT VolumeButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QIcon m_iconOpen READ GetOpenSoundIcon WRITE SetOpenSoundIcon)
    Q_PROPERTY(QIcon m_iconClose READ GetCloseSoundIcon WRITE SetCloseSoundIcon)

public:
    explicit VolumeButton(QWidget* parent = nullptr);
    ~VolumeButton() override;

    void SetVolumeValue(int iValue);
    int GetVolumeValue() const;
    void OpenSound();
    void CloseSound();
    bool IsSoundOpened() const;

    void SetOpenSoundIcon(const QIcon& icon);
    QIcon GetOpenSoundIcon() const { return m_iconOpen; }
    void SetCloseSoundIcon(const QIcon& icon);
    QIcon GetCloseSoundIcon() const { return m_iconClose; }

    // Shows the pop-up centred just above the button, kept on the screen.
    void PopupVolumeWidget();

signals:
    void SignalVolumeValueChanged(int iValue);
    void SignalSoundOpened(bool bOpened);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void OnSoundOpenedChanged(bool bOpened);
    void OnSoundBtnClicked();

private:
    void updateButtonIcon();

    // A child window of the button.
    VolumeWidget* m_pVolumeWidget;
    QIcon m_iconOpen;
    QIcon m_iconClose;
};

} // namespace kivui

#endif // KIVUI_VOLUMEBUTTON_H
