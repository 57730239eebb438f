#ifndef KIVUI_RADIOBUTTON_H
#define KIVUI_RADIOBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QRadioButton>

namespace kivui {

// Qt's radio button under the toolkit's class name, for style sheets.
class LUMORA_EXPORT RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget* parent = nullptr);
    explicit RadioButton(const QString& text, QWidget* parent = nullptr);
    ~RadioButton() override;
};

} // namespace kivui

#endif // KIVUI_RADIOBUTTON_H
