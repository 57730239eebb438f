#ifndef KIVUI_SCROLLBAR_H
#define KIVUI_SCROLLBAR_H

#include "Core/LumoraGlobal.h"

#include <QScrollBar>

namespace kivui {

// Qt's scroll bar under the toolkit's class name, for style sheets.
class LUMORA_EXPORT ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // Vertical, as Qt's default.
    explicit ScrollBar(QWidget* parent = nullptr);
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~ScrollBar() override;

protected:
    // Puts two page buttons side by side at the far end of the bar (right or
    // bottom), the back button first.
    void placePageButtons(QWidget* back, QWidget* forward);
};

} // namespace kivui

#endif // KIVUI_SCROLLBAR_H
