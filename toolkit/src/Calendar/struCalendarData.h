#ifndef KIVUI_STRUCALENDARDATA_H
#define KIVUI_STRUCALENDARDATA_H

namespace kivui {

// Settings shared by the month calendar's model and widget.
struct struCalendarData
{
    // What the calendar's header row shows. Only the narrow weekday names are
    // written out; the other formats with a header keep the row blank.
    enum HorizontalHeaderFormat : int {
        NoHorizontalHeader = 0,
        SingleLetterDayNames = 1,
        ShortDayNames = 2,
        LongDayNames = 3,
    };
};

} // namespace kivui

#endif // KIVUI_STRUCALENDARDATA_H
