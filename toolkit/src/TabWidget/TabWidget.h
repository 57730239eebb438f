#ifndef KIVUI_TABWIDGET_H
#define KIVUI_TABWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QTabWidget>

namespace kivui {

// A plain QTabWidget wearing the toolkit's TabBar (kivui--TabWidget in
// "Tab.qss"); unrelated to the graphics-view strip.
class LUMORA_EXPORT TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget* parent = nullptr);
    ~TabWidget() override;
};

} // namespace kivui

#endif // KIVUI_TABWIDGET_H
