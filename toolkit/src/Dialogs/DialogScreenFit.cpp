#include "Dialogs/DialogScreenFit_p.h"

#include "Core/ScreenGeometry_p.h"

namespace kivui {

QRect FitDialogToArea(const QRect& wanted, const QRect& area, const QSize& scrollBars)
{
    if (!area.isValid())
        return wanted;
    // A scroll bar one way takes room the other way, which may call for the
    // other bar: settled after two passes at most.
    bool down = false;
    bool across = false;
    for (int pass = 0; pass < 2; ++pass) {
        down = wanted.height() + (across ? scrollBars.height() : 0) > area.height();
        across = wanted.width() + (down ? scrollBars.width() : 0) > area.width();
    }
    const QSize size(qMin(area.width(), wanted.width() + (down ? scrollBars.width() : 0)),
        qMin(area.height(), wanted.height() + (across ? scrollBars.height() : 0)));
    return KeepInsideArea(QRect(wanted.topLeft(), size), area);
}

} // namespace kivui
