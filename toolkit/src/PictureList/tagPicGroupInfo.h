#ifndef KIVUI_TAGPICGROUPINFO_H
#define KIVUI_TAGPICGROUPINFO_H

#include <QList>

namespace kivui {

// One page of a picture list: which pictures it shows and in what grid.
struct tagPicGroupInfo
{
    unsigned int uPageNo = 0; // 1-based
    int iHSpace = 0; // the list's gap
    int iVSpace = 0; // the list's gap
    int iPicNum = 0;
    int iColumnNum = 0;
    int iRowNum = 0;
    QList<unsigned int> listPicLsh; // in list order
};

} // namespace kivui

#endif // KIVUI_TAGPICGROUPINFO_H
