#ifndef KIVUI_MULTISTATELINEEDIT_H
#define KIVUI_MULTISTATELINEEDIT_H

#include "LineEdit/LineEdit.h"

namespace kivui {

// A line edit that publishes a named state ("Normal", "Error" or "Tip")
// through the string property "state", so that style-sheet rules such as
// kivui--MultiStateLineEdit[state="Error"] paint its frame by state.
class LUMORA_EXPORT MultiStateLineEdit : public LineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)

public:
    enum State {
        ERROR = 1,
        TIP = 2,
        NORMAL = 3,
    };
    Q_ENUM(State)

    explicit MultiStateLineEdit(QWidget* parent = nullptr);
    ~MultiStateLineEdit() override;

    QString state() const;
    // Accepts a state name or number in any letter case ("tip", "2"); anything
    // else means ERROR. Emits stateChanged() on every call but leaves the look
    // alone: setLineEditState() re-applies the style.
    void setState(const QString& name);

    // "Normal", "Tip", and "Error" for every other value.
    static QString getStringFromEnum(State state);

signals:
    void stateChanged(QString _state);

public slots:
    // Spelled in full so string-based connections match the registered type name.
    void setLineEditState(kivui::MultiStateLineEdit::State _state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State m_state = NORMAL;
};

} // namespace kivui

#endif // KIVUI_MULTISTATELINEEDIT_H
