#ifndef KIVUI_COVERWIDGET_H
#define KIVUI_COVERWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Widgets/Widget.h"

class QHBoxLayout;

namespace kivui {

// A translucent veil laid over a window's content while a modal task runs.
// The cover itself is transparent; its child "m_cover" fills it and is painted
// by the style sheet (kivui--CoverWidget QWidget#m_cover). The owner shows,
// places, raises and resizes it.
class LUMORA_EXPORT CoverWidget : public Widget
{
    Q_OBJECT

public:
    explicit CoverWidget(QWidget* parent = nullptr);
    ~CoverWidget() override;

private:
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_cover = nullptr;
};

} // namespace kivui

#endif // KIVUI_COVERWIDGET_H
