#ifndef KIVUI_SPINBOX_H
#define KIVUI_SPINBOX_H

#include "Core/LumoraGlobal.h"

#include <QSpinBox>

namespace kivui {

// Qt's spin box under the toolkit's class name, for style sheets.
class LUMORA_EXPORT SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget* parent = nullptr);
    ~SpinBox() override;
};

} // namespace kivui

#endif // KIVUI_SPINBOX_H
