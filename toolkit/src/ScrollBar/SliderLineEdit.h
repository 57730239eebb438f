#ifndef KIVUI_SLIDERLINEEDIT_H
#define KIVUI_SLIDERLINEEDIT_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

#include <memory>

namespace Ui {
class UiSliderLineEditClass;
}

namespace kivui {

class IntValidator;

// A horizontal slider with a narrow line edit beside it, kept in step: moving
// the slider rewrites the number, typing a number moves the slider (a number
// out of range is brought back into it and written back).
class LUMORA_EXPORT SliderLineEdit : public QFrame
{
    Q_OBJECT

public:
    explicit SliderLineEdit(QWidget* parent = nullptr);
    ~SliderLineEdit() override;

    // Each sets the slider's and the line edit's validator's bounds alike.
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    void SetRange(int minimum, int maximum);

    int Minimum() const;
    int Maximum() const;
    int GetValue() const;
    // The line edit follows through the slider.
    void SetValue(int value);

    // False makes the line edit read-only; the slider still updates it.
    void SetEditEnable(bool enable);

public slots:
    void OnSliderValueChanged(int iValue);
    void OnTextEditChanged(const QString& text);

private:
    const std::unique_ptr<Ui::UiSliderLineEditClass> m_pUi;
    IntValidator* m_pValidator;
};

} // namespace kivui

#endif // KIVUI_SLIDERLINEEDIT_H
