#ifndef KIVUI_TAGGROUPPICINFO_H
#define KIVUI_TAGGROUPPICINFO_H

#include <QList>
#include <QString>

namespace kivui {

// The part of one picture group that one page of a picture group view shows.
struct tagGroupPicInfo
{
    bool bTitle = false; // the group starts on this page, so its title bar shows here
    unsigned int uGroupLsh = 0;
    unsigned int uPageNo = 0; // 0 for groups hidden by the group filter
    int iX = 0; // top-left of the part's picture list in the group box
    int iY = 0;
    int iHeight = 0; // height of that list
    QList<unsigned int> listPicLsh; // serial numbers the list handed out, once it is built
    QList<QString> listPicPath; // the group's picture paths this part shows
};

} // namespace kivui

#endif // KIVUI_TAGGROUPPICINFO_H
