#ifndef KIVUI_MULTISTATEPUSHBUTTON_H
#define KIVUI_MULTISTATEPUSHBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QPushButton>

namespace kivui {

// A push button that publishes a state ("Normal", "Error", "Tip") through the
// string property "state", for style-sheet rules such as
// kivui--MultiStatePushButton[state="Error"].
class LUMORA_EXPORT MultiStatePushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)

public:
    // The same values as the state of the multi-state line edit.
    enum State {
        ERROR = 1,
        TIP = 2,
        NORMAL = 3,
    };
    Q_ENUM(State)

    explicit MultiStatePushButton(QWidget* parent = nullptr);
    ~MultiStatePushButton() override;

    // Accepts a state name or number in any letter case ("tip", "2");
    // anything else means ERROR. Emits stateChanged() on every call but does
    // not re-apply the style: setButtonState() does.
    void setState(const QString& state);
    QString state() const;

    // "Normal", "Tip", and "Error" for every other value.
    static QString getStringFromEnum(State state);

signals:
    void stateChanged(QString _state);

public slots:
    // Spelled in full so string-based connections match the registered type name.
    void setButtonState(kivui::MultiStatePushButton::State _state);

private:
    State m_state = NORMAL;
};

} // namespace kivui

#endif // KIVUI_MULTISTATEPUSHBUTTON_H
