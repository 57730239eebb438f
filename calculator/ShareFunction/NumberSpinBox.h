#ifndef NUMBERSPINBOX_H
#define NUMBERSPINBOX_H

#include <QSpinBox>

class CustomizedIntValidator;

// A spin box of the calculator's pages that takes what the number fields take
// (CustomizedIntValidator over its range) and, like them, shows why it refuses
// a keystroke or a paste. For spin boxes without prefix, suffix or special
// value text.
class NumberSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit NumberSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;

private:
    CustomizedIntValidator* m_validator;
};

#endif // NUMBERSPINBOX_H
