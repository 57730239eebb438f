/*
 * Pairs a horizontal slider and a line edit from a generated form, with the slider as the one
 * holder of the value. The slider's valueChanged rewrites the text. Edited text moves the slider
 * while the slider's signals are blocked. Each range setter updates the validator and the slider
 * alike, keeping their bounds equal.
 */
#include "ScrollBar/SliderLineEdit.h"

#include "Validator/IntValidator.h"
#include "ui_SliderLineEdit.h"

namespace kivui {

SliderLineEdit::SliderLineEdit(QWidget* parent)
    : QFrame(parent)
    , m_pUi(std::make_unique<Ui::UiSliderLineEditClass>())
    , m_pValidator(nullptr)
{
    m_pUi->setupUi(this);
    connect(m_pUi->horizontalSlider, &QSlider::valueChanged, this, &SliderLineEdit::OnSliderValueChanged);
    connect(m_pUi->lineEdit, &QLineEdit::textEdited, this, &SliderLineEdit::OnTextEditChanged);
    // Writes the starting value, since no valueChanged arrives for it.
    OnSliderValueChanged(m_pUi->horizontalSlider->value());
    // Built from the form's range after setupUi, so its bounds start equal to the slider's; the
    // frame is its parent.
    m_pValidator = new IntValidator(m_pUi->horizontalSlider->minimum(), m_pUi->horizontalSlider->maximum(), this);
    m_pUi->lineEdit->setValidator(m_pValidator);
}

SliderLineEdit::~SliderLineEdit() = default;

void SliderLineEdit::SetMinimum(int minimum)
{
    m_pValidator->setBottom(minimum);
    m_pUi->horizontalSlider->setMinimum(minimum);
}

void SliderLineEdit::SetMaximum(int maximum)
{
    m_pValidator->setTop(maximum);
    m_pUi->horizontalSlider->setMaximum(maximum);
}

void SliderLineEdit::SetRange(int minimum, int maximum)
{
    m_pValidator->setRange(minimum, maximum);
    m_pUi->horizontalSlider->setRange(minimum, maximum);
}

int SliderLineEdit::Minimum() const
{
    return m_pUi->horizontalSlider->minimum();
}

int SliderLineEdit::Maximum() const
{
    return m_pUi->horizontalSlider->maximum();
}

int SliderLineEdit::GetValue() const
{
    return m_pUi->horizontalSlider->value();
}

void SliderLineEdit::SetValue(int value)
{
    m_pUi->horizontalSlider->setValue(value);
}

void SliderLineEdit::SetEditEnable(bool enable)
{
    m_pUi->lineEdit->setReadOnly(!enable);
}

void SliderLineEdit::OnSliderValueChanged(int iValue)
{
    m_pUi->lineEdit->setText(QString::number(iValue));
}

void SliderLineEdit::OnTextEditChanged(const QString& text)
{
    QSlider* slider = m_pUi->horizontalSlider;
    // toInt gives 0 for text that is not a number, such as an empty field, and that 0 is then
    // bounded.
    const int typed = text.toInt();
    const int value = qBound(slider->minimum(), typed, slider->maximum());
    {
        // Blocking stops OnSliderValueChanged from rewriting the text being typed; it also hides
        // this change from every other receiver of the slider's signals.
        const QSignalBlocker blocker(slider);
        slider->setValue(value);
    }
    // Example: with range 0..100, a typed 150 puts the slider at 100 and the text is rewritten to
    // "100".
    if (value != typed)
        m_pUi->lineEdit->setText(QString::number(value));
}

} // namespace kivui
