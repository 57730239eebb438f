#ifndef KIVUI_STRUSPLITTYPEDATA_H
#define KIVUI_STRUSPLITTYPEDATA_H

namespace kivui {

// Identifiers of video-window layouts. The values are fixed: they are stored
// in layout files.
struct struSplitTypeData
{
    enum SplitType : int {
        SplitNone = 0,

        // Standard layouts.
        Split1 = 1,
        Split2 = 2,
        Split3 = 3,
        Split4 = 4,
        Split5 = 5,
        Split7 = 7,
        Split8 = 8,
        Split15 = 15,
        Split16 = 16,
        Split17 = 17,
        Split18 = 18,

        // Wide-screen layouts.
        WideSplit100 = 100,
        WideSplit101 = 101,
        WideSplit102 = 102,
        WideSplit103 = 103,
        WideSplit104 = 104,
        WideSplit105 = 105,
        WideSplit106 = 106,
        WideSplit107 = 107,
        WideSplit108 = 108,

        // The five layouts the user edits.
        UserDefined1 = 201,
        UserDefined2 = 202,
        UserDefined3 = 203,
        UserDefined4 = 204,
        UserDefined5 = 205,

        // Further custom layouts from a client's file; not editable.
        Custom300 = 300,
        Custom301 = 301,
        Custom302 = 302,
        Custom303 = 303,

        // A definition a client hands over at run time.
        Temporary = 400,
    };
};

} // namespace kivui

#endif // KIVUI_STRUSPLITTYPEDATA_H
