#ifndef TESSEL_CPUSHBUTTON_H
#define TESSEL_CPUSHBUTTON_H

#include "Button/PushButton.h"

namespace Tessel {

// The older toolkit's push button: the toolkit's under a class name of its
// own, which the style sheets select as Tessel--CPushButton.
class CPushButton : public kivui::PushButton
{
    Q_OBJECT

public:
    explicit CPushButton(QWidget* parent = nullptr);
    explicit CPushButton(const QString& text, QWidget* parent = nullptr);
    ~CPushButton() override;
};

} // namespace Tessel

#endif // TESSEL_CPUSHBUTTON_H
