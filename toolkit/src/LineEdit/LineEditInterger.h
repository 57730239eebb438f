#ifndef KIVUI_LINEEDITINTERGER_H
#define KIVUI_LINEEDITINTERGER_H

#include "Core/LumoraGlobal.h"

#include <QSpinBox>

namespace kivui {

// An integer spin box under a line-edit name, so style sheets can select it.
class LUMORA_EXPORT LineEditInterger : public QSpinBox
{
    Q_OBJECT

public:
    explicit LineEditInterger(QWidget* parent = nullptr);
};

} // namespace kivui

#endif // KIVUI_LINEEDITINTERGER_H
