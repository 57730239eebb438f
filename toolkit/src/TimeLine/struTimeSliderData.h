#ifndef KIVUI_STRUTIMESLIDERDATA_H
#define KIVUI_STRUTIMESLIDERDATA_H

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
};

} // namespace kivui

#endif // KIVUI_STRUTIMESLIDERDATA_H
