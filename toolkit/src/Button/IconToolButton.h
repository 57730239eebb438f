#ifndef KIVUI_ICONTOOLBUTTON_H
#define KIVUI_ICONTOOLBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QToolButton>

namespace kivui {

// A tool button of its own class, so style sheets can select it
// (kivui--IconToolButton); the volume control's form uses it.
class LUMORA_EXPORT IconToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit IconToolButton(QWidget* parent = nullptr);
    ~IconToolButton() override;
};

} // namespace kivui

#endif // KIVUI_ICONTOOLBUTTON_H
