#ifndef KIVUI_PICTUREPAGING_P_H
#define KIVUI_PICTUREPAGING_P_H

#include "Core/LumoraGlobal.h"
#include "PictureList/tagGroupPicInfo.h"
#include "PictureList/tagPicGroupInfo.h"

#include <QList>
#include <QSet>
#include <QString>

namespace kivui {

// The paging arithmetic of the picture lists and picture groups, without
// widgets. Lists and groups share one column and row rule, so a group never
// plans more cells per row than the list it builds can show.
class LUMORA_AUTOTEST_EXPORT PicturePaging
{
public:
    // The gap the picture lists of a group keep between their cells.
    static constexpr int GroupListGap = 5;

    // Cells of `cellWidth` that fit into `width` with `gap` after each cell:
    // width / (cellWidth + gap), and 0 when not even one cell and two gaps
    // fit. A cell narrower than 1 or a negative gap fits nothing.
    static int ColumnCount(int width, int cellWidth, int gap);
    // Rows of `cellHeight` that fit into `height` with `gap` above each row;
    // 0 when not even one row fits, or for a cell lower than 1 or a negative gap.
    static int RowCount(int height, int cellHeight, int gap);

    // Pages of `rowsPerPage` rows of `columns` cells that `count` pictures
    // fill, the last page holding the rest; `rowsPerPage` 0 puts everything
    // on one page. 0 for no pictures or no columns.
    static int PageCount(int count, int columns, int rowsPerPage);
    // How many pictures a full page holds: all `count` when `rowsPerPage` is 0.
    static int PerPage(int count, int columns, int rowsPerPage);
    // The record of page `page` (1-based) that shows `lshs` in rows of `columns`.
    static tagPicGroupInfo Page(unsigned int page, const QList<unsigned int>& lshs, int columns, int gap);

    struct Group
    {
        unsigned int uLsh = 0;
        QList<QString> listPaths;
    };

    struct GroupLayout
    {
        int iBoxWidth = 0; // the group box
        int iBoxHeight = 0;
        int iCellWidth = 0;
        int iCellHeight = 0;
        int iTitleHeight = 0;
        int iIndent = 0;
        QSet<unsigned int> setFolded;
        unsigned int uFilter = 0; // 0: every group shows
    };

    struct GroupPages
    {
        bool bPaged = false; // false: the area is too small for one cell
        bool bComplete = true; // false: a group ran past what any page can hold
        unsigned int uPageCount = 0;
        QList<tagGroupPicInfo> listRecords;
    };

    // The page records of the groups, in group order: each group starts with
    // its title and flows on over the following pages when it does not fit.
    static GroupPages PageGroups(const QList<Group>& groups, const GroupLayout& layout);
};

} // namespace kivui

#endif // KIVUI_PICTUREPAGING_P_H
