#ifndef KIVUI_WIDGET_H
#define KIVUI_WIDGET_H

#include "Core/LumoraGlobal.h"

#include <QWidget>

namespace kivui {

// A plain widget that paints its style-sheet look (background, border, border
// image) and reports presses, double-clicks and the mouse entering and leaving
// it. Subclasses get the style-sheet painting without a paintEvent of their own.
class LUMORA_EXPORT Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Widget(QWidget* parent = nullptr);
    ~Widget() override;

signals:
    void signalDoubleClicked();
    // Emitted for every mouse button, before the widget's own press handler runs.
    void signalMouseClicked();
    void signalMouseEnter();
    void signalMouseLeave();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivui

#endif // KIVUI_WIDGET_H
