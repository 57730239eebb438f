#ifndef KIVUI_STACKEDWIDGET_H
#define KIVUI_STACKEDWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QStackedWidget>

namespace kivui {

// Qt's stacked widget under the toolkit's class name, for style sheets.
class LUMORA_EXPORT StackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit StackedWidget(QWidget* parent = nullptr);
    ~StackedWidget() override;
};

} // namespace kivui

#endif // KIVUI_STACKEDWIDGET_H
