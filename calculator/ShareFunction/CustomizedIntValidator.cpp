#include "ShareFunction/CustomizedIntValidator.h"

#include "ToolTip/ToolTip.h"

#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Why a field refused a keystroke or a paste, in the toolkit's tool tip under
// the field, until the field holds an allowed number again or loses the
// focus: by then the tip explains nothing the user still sees, and it would
// cover what lies below the field. The toolkit's tip itself stays while the
// user types or clicks.
class RefusalTip : public QObject
{
public:
    RefusalTip(QLineEdit* edit, CustomizedIntValidator* validator, QWidget* field)
        : QObject(validator)
        , m_edit(edit)
        , m_validator(validator)
        , m_field(field)
    {
        connect(edit, &QLineEdit::inputRejected, this, &RefusalTip::show);
        connect(edit, &QLineEdit::textChanged, this, &RefusalTip::follow);
        // A spin box writes its steps (arrows, buttons, wheel) into its line
        // edit with the edit's signals blocked, and says them itself.
        if (auto* spinBox = qobject_cast<QSpinBox*>(field))
            connect(spinBox, &QSpinBox::textChanged, this, &RefusalTip::follow);
        // A spin box takes the focus for its line edit.
        edit->installEventFilter(this);
        if (field != edit)
            field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == m_edit || watched == m_field) && event->type() == QEvent::FocusOut)
            hide();
        return false;
    }

private:
    void show()
    {
        // A field full to its length refuses before asking the validator; a
        // number there takes no more digits within the range either.
        CustomizedIntValidator::Fault fault = m_validator->takeLastFault();
        if (fault == CustomizedIntValidator::Fault::None)
            fault = CustomizedIntValidator::Fault::OutOfRange;
        m_shown = m_validator->refusalText(fault);
        // Under the field, clear of the digits typed so far, and moved only as
        // far as the screen edge asks: flipped to the left it would cover the
        // device list beside the calculator.
        kivui::ToolTip::ShowTextBelow(m_field, m_shown, m_field);
    }

    void follow(const QString& text)
    {
        QString input = text;
        int position = input.size();
        if (m_validator->validate(input, position) == QValidator::Acceptable)
            hide();
    }

    void hide()
    {
        // Only the tip this field showed: another may have replaced it.
        if (!m_shown.isEmpty() && kivui::ToolTip::IsVisible() && kivui::ToolTip::Text() == m_shown)
            kivui::ToolTip::HideTipImmediately();
        m_shown.clear();
    }

    const QObject* m_edit;
    CustomizedIntValidator* m_validator;
    QWidget* m_field;
    QString m_shown;
};

} // namespace

CustomizedIntValidator::CustomizedIntValidator(QObject* parent)
    : kivui::IntValidator(parent)
{
}

CustomizedIntValidator::CustomizedIntValidator(int bottom, int top, QObject* parent)
    : kivui::IntValidator(bottom, top, parent)
{
}

CustomizedIntValidator* CustomizedIntValidator::install(QLineEdit* edit, int bottom, int top, QObject* owner)
{
    auto* validator = new CustomizedIntValidator(bottom, top, owner);
    edit->setValidator(validator);
    explainRefusals(edit, validator, edit);
    return validator;
}

void CustomizedIntValidator::explainRefusals(QLineEdit* edit, CustomizedIntValidator* validator, QWidget* field)
{
    new RefusalTip(edit, validator, field);
}

QValidator::State CustomizedIntValidator::validate(QString& input, int& pos) const
{
    const State state = kivui::IntValidator::validate(input, pos);
    m_lastFault = state == Invalid ? FaultOf(input) : Fault::None;
    return state;
}

kivui::IntValidator::Fault CustomizedIntValidator::FaultOf(const QString& text) const
{
    if (text.contains(QLatin1Char('+')))
        return Fault::NotANumber;
    return kivui::IntValidator::FaultOf(text);
}

kivui::IntValidator::Fault CustomizedIntValidator::takeLastFault() const
{
    const Fault fault = m_lastFault;
    m_lastFault = Fault::None;
    return fault;
}

QString CustomizedIntValidator::refusalText(Fault fault) const
{
    const QString range = tr("Allowed: %1 to %2").arg(bottom()).arg(top());
    switch (fault) {
    case Fault::NotANumber:
        return tr("Digits only. %1").arg(range);
    case Fault::LeadingZero:
        return tr("No leading zeros. %1").arg(range);
    default:
        return range;
    }
}
