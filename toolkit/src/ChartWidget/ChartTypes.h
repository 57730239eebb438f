#ifndef KIVUI_CHARTTYPES_H
#define KIVUI_CHARTTYPES_H

// What a statistics chart widget shows.
enum _CHART_TYPE_ : int {
    CHART_TYPE_LIST = 0,
    CHART_TYPE_COLUMN = 1,
    CHART_TYPE_LINE = 2,
};

// Which widget of the statistics front shows the data: the several-series
// widget (1) or the one-series widget (0).
enum _CHART_DATA_TYPE_ : int {
    CHART_DATA_SINGLE = 0,
    CHART_DATA_MULTI = 1,
};

#endif // KIVUI_CHARTTYPES_H
