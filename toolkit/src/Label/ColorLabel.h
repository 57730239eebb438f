#ifndef KIVUI_COLORLABEL_H
#define KIVUI_COLORLABEL_H

#include "Label/Label.h"

#include <memory>

class QColorDialog;

namespace kivui {

// A colour swatch: the label is filled with its colour and framed in the
// inverse colour; a click lets the user pick another colour.
class LUMORA_EXPORT ColorLabel : public Label
{
    Q_OBJECT

public:
    explicit ColorLabel(QWidget* parent = nullptr);
    ~ColorLabel() override;

    // Stores the components as given (no range check) and applies them.
    void SetColor(int red, int green, int blue);
    void GetColor(int& red, int& green, int& blue) const;
    // Replaces the label's style sheet with the stored colour.
    void SetLabelColor();

private slots:
    void OnLabelClicked();

private:
    int m_red = 255;
    int m_green = 255;
    int m_blue = 255;
    // A window of its own (no parent), created on the first click and kept.
    std::unique_ptr<QColorDialog> m_colorDialog;
};

} // namespace kivui

#endif // KIVUI_COLORLABEL_H
