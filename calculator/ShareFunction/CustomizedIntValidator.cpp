#include "ShareFunction/CustomizedIntValidator.h"

#include "ToolTip/ToolTip.h"

#include <QLineEdit>
#include <QRegularExpression>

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
    QObject::connect(edit, &QLineEdit::inputRejected, validator, [edit, validator]() {
        // A field full to its length refuses before asking the validator; a
        // number there takes no more digits within the range either.
        const bool full
            = edit->text().size() >= edit->maxLength() && validator->isOutOfRange(edit->text() + QLatin1Char('0'));
        if (!validator->refusedOutOfRange() && !full)
            return;
        // Under the field, clear of the digits typed so far; to its side it
        // would cover them wherever the screen ends on that side.
        kivui::ToolTip::ShowText(edit->mapToGlobal(QPoint(0, edit->height())), validator->rangeText(), edit);
    });
    return validator;
}

QValidator::State CustomizedIntValidator::validate(QString& input, int& pos) const
{
    m_refusedOutOfRange = false;
    if (input.contains(QLatin1Char('+')))
        return Invalid;
    const State state = kivui::IntValidator::validate(input, pos);
    m_refusedOutOfRange = state == Invalid && isOutOfRange(input);
    return state;
}

QString CustomizedIntValidator::rangeText() const
{
    return tr("Allowed: %1 to %2").arg(bottom()).arg(top());
}

bool CustomizedIntValidator::isOutOfRange(const QString& input) const
{
    // A number written the way the field takes numbers, and only its value wrong.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    if (!number.match(input).hasMatch())
        return false;
    bool ok = false;
    const qlonglong value = input.toLongLong(&ok);
    return !ok || value < bottom() || value > top();
}
