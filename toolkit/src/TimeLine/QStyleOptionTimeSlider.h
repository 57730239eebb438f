#ifndef KIVUI_QSTYLEOPTIONTIMESLIDER_H
#define KIVUI_QSTYLEOPTIONTIMESLIDER_H

#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QPixmap>
#include <QStyleOption>

namespace kivui {

// The colours and pictures the time-line series paint with. A chart view fills
// a fresh one for every repaint, so a series never sees stale settings.
// nCustom and colorGridLine travel along but no series reads them.
class LUMORA_EXPORT QStyleOptionTimeSlider : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_CustomBase + 1 };
    enum StyleOptionVersion { Version = 1 };

    QStyleOptionTimeSlider();

    QColor colorAxisName;
    QColor colorAxisText;
    QColor colorAxisSmallText;
    QColor colorScaleLine;
    QPixmap pixGroove;
    QPixmap pixTag;
    QColor colorTag;
    QColor colorMouseText;
    int nCustom = 0;
    QColor colorTopBackground;
    QColor colorGridLine;
    QColor colorLeftChartBackground;
    QColor colorRightChartBackground;
    QColor colorSelectGridLine;
    bool bOpenSelectRect = false;
    QColor colorSelectRect;
    double dSelectRectOpacity = 0.5;
    QColor colorMidLine;
};

} // namespace kivui

#endif // KIVUI_QSTYLEOPTIONTIMESLIDER_H
