#include "ComboBox/ComboPopupGeometry.h"

#include <algorithm>

namespace kivui {

namespace {

// The frame around the rows of a pop-up list.
constexpr int kListFrame = 6;

} // namespace

QRect ComboPopupGeometry(const ComboPopupRequest& request)
{
    const QRect& screen = request.screen;
    QPoint anchor = request.anchor;
    const int width = std::min(request.width, screen.width());
    if (anchor.x() + width > screen.x() + screen.width())
        anchor.setX(screen.x() + screen.width() - width);
    if (anchor.x() < screen.x())
        anchor.setX(screen.x());

    const int top = anchor.y() - request.anchorHeight - screen.top() + 2;
    const int bottom = screen.bottom() - anchor.y();
    int height = std::max(request.height, request.minimumHeight);
    if (height > bottom) {
        height = std::min(std::max(top, bottom), height);
        if (top > bottom)
            anchor.setY(anchor.y() - height - request.anchorHeight + 2);
    }
    return QRect(anchor.x(), anchor.y(), width, height);
}

int ComboPopupRowsHeight(int rowHeight, int rows, int maxVisible, int scrollBarHeight)
{
    return rowHeight * std::min(maxVisible, rows) + kListFrame + scrollBarHeight;
}

} // namespace kivui
