#ifndef KIVUI_TABBAR_H
#define KIVUI_TABBAR_H

#include "Core/LumoraGlobal.h"

#include <QTabBar>

namespace kivui {

// The toolkit's plain tab bar (kivui--TabBar in "Tab.qss"): tabs keep their
// own width and long texts are elided at the right.
class LUMORA_EXPORT TabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TabBar(QWidget* parent = nullptr);
    ~TabBar() override;

protected:
    // Room for the text in bold, the selected tab's look in the toolkit's
    // sheet: Qt measures every tab in the bar's plain font, which cuts the
    // selected tab's text.
    QSize tabSizeHint(int index) const override;
    // Tabs keep their whole texts and the bar scrolls; only a tab wider
    // than the whole bar ends its text in an ellipsis.
    QSize minimumTabSizeHint(int index) const override;
    // Only a wheel turned over the bar itself switches tabs.
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace kivui

#endif // KIVUI_TABBAR_H
