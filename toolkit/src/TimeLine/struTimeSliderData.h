#ifndef KIVUI_STRUTIMESLIDERDATA_H
#define KIVUI_STRUTIMESLIDERDATA_H

#include <QBrush>
#include <QDateTime>

namespace kivui {

// Records the time sliders exchange with their owners.
struct struTimeSliderData
{
    // A marquee interval in axis seconds, begin <= end.
    struct SelectedData
    {
        double begin = 0;
        double end = 0;
    };

    // A record segment handed to a time slider's AddTime; level is the record
    // kind that the level filter shows or hides.
    struct TimeSegmentParam
    {
        QDateTime begin;
        QDateTime end;
        QBrush brush;
        int level = 0;
    };
};

} // namespace kivui

#endif // KIVUI_STRUTIMESLIDERDATA_H
