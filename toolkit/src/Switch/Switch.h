#ifndef KIVUI_SWITCH_H
#define KIVUI_SWITCH_H

#include "Widgets/Widget.h"

#include <QIcon>
#include <QString>

class QHBoxLayout;
class QPushButton;

namespace kivui {

// A two-way switch: two joined checkable buttons, ON and OFF, of which exactly
// one is pressed. The state is published as the string property "checked"
// ("ON" or "OFF") so style sheets can key on it; every change of state is
// reported once, and writing the state already held reports nothing. A
// client's slot on any of its signals may delete the switch, or change its
// state again (the rest of the older change then goes unreported).
class LUMORA_EXPORT Switch : public Widget
{
    Q_OBJECT
    Q_PROPERTY(QString checked READ checked WRITE setChecked)

public:
    explicit Switch(QWidget* parent = nullptr);
    explicit Switch(bool on, QWidget* parent = nullptr);
    ~Switch() override;

    // "ON" or "OFF".
    QString checked() const;
    // The property's write function: any case of "on" means ON, anything else
    // OFF. It changes the state and emits, but leaves the buttons as they are;
    // setSwitch() changes both.
    void setChecked(const QString& state);

    void setOnText(const QString& text);
    void setOffText(const QString& text);
    // The icon is shown at size x size pixels.
    void setOnIcon(const QIcon& icon, int size);
    void setOffIcon(const QIcon& icon, int size);

    // Builds the layout and the two buttons; the constructors run it, later
    // calls do nothing.
    void initUI();
    // Puts the fixed texts "ON" and "OFF" back on the buttons.
    void retranslateUi();

signals:
    void signalSwitch(bool on);
    void checkedChanged(QString _state);
    void signalON();
    void signalOFF();

public slots:
    void setSwitch(bool on);
    void switchOn();
    void switchOff();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onBtnsToggled(bool check);

private:
    void construct();

    QHBoxLayout* m_pLayout = nullptr;
    QPushButton* m_btnON = nullptr;
    QPushButton* m_btnOFF = nullptr;
    bool m_bOn;
};

} // namespace kivui

#endif // KIVUI_SWITCH_H
