/*
 * Works out how many picture cells fit in a box and splits pictures into pages, without any
 * widgets. Flat lists use ColumnCount, RowCount, PerPage, PageCount and Page. Groups use
 * PageGroups, which walks the groups in order and keeps one running count of free height on the
 * current page. It adds one tagGroupPicInfo for each part of a group on each page. Only takeRows
 * spends that height, so a group's first part and its continuations use rows the same way.
 */
#include "PictureList/PicturePaging_p.h"

#include "Core/LumoraLogging_p.h"

namespace kivui {

namespace {

// The usable area of a group box: the borders take 8 pixels across and 16 down.
const int AreaWidthMargin = 8;
const int AreaHeightMargin = 16;
// A continuation page starts its list this far down.
const int ContinuationTop = 8;

// Rows of a group's pictures that fit into `free`, consuming space from it
// and pictures from `remaining`.
int takeRows(int& free, int& remaining, int perRow, int cellHeight)
{
    // Each row costs one cell and one gap. With free 200, ch 60, perRow 4 and 10 pictures, three
    // rows fit, leaving free at 5 and remaining at 0.
    const int rowHeight = cellHeight + PicturePaging::GroupListGap;
    int rows = 0;
    while (remaining > 0 && free >= rowHeight) {
        free -= rowHeight;
        // qMax keeps remaining at 0 when the last row is only partly filled.
        remaining = qMax(0, remaining - perRow);
        ++rows;
    }
    return rows;
}

} // namespace

int PicturePaging::ColumnCount(int width, int cellWidth, int gap)
{
    // The least width is one cell and two gaps. Width 66 with cell 60 and gap 5 gives 0, even
    // though 66 / 65 would give 1.
    if (cellWidth < 1 || gap < 0 || width < cellWidth + 2 * gap)
        return 0;
    // For example, width 300 with cell 60 and gap 5 gives 4 columns.
    return width / (cellWidth + gap);
}

int PicturePaging::RowCount(int height, int cellHeight, int gap)
{
    if (cellHeight < 1 || gap < 0 || height < cellHeight + gap)
        return 0;
    return height / (cellHeight + gap);
}

int PicturePaging::PerPage(int count, int columns, int rowsPerPage)
{
    // Returning count when rowsPerPage is 0 keeps PageCount's divisor above zero, since PageCount
    // only gets here with a count of at least 1.
    return rowsPerPage > 0 ? rowsPerPage * columns : count;
}

int PicturePaging::PageCount(int count, int columns, int rowsPerPage)
{
    if (count < 1 || columns < 1)
        return 0;
    const int perPage = PerPage(count, columns, rowsPerPage);
    // Rounds up: 10 pictures with 4 columns and 2 rows per page give perPage 8 and 2 pages.
    return (count + perPage - 1) / perPage;
}

tagPicGroupInfo PicturePaging::Page(unsigned int page, const QList<unsigned int>& lshs, int columns, int gap)
{
    tagPicGroupInfo record;
    record.uPageNo = page;
    record.iHSpace = gap;
    record.iVSpace = gap;
    record.listPicLsh = lshs;
    record.iPicNum = lshs.size();
    record.iColumnNum = columns;
    // Rounds up, so 5 pictures in 4 columns take 2 rows.
    record.iRowNum = columns > 0 ? (record.iPicNum + columns - 1) / columns : 0;
    return record;
}

PicturePaging::GroupPages PicturePaging::PageGroups(const QList<Group>& groups, const GroupLayout& layout)
{
    GroupPages result;
    const int W = layout.iBoxWidth - AreaWidthMargin;
    const int H = layout.iBoxHeight - AreaHeightMargin;
    const int cw = layout.iCellWidth;
    const int ch = layout.iCellHeight;
    const int th = qMax(0, layout.iTitleHeight);
    const int d = layout.iIndent;
    // The lists sit at x = d - 3 and are as wide as the box minus d.
    const int perRow = ColumnCount(layout.iBoxWidth - d, cw, GroupListGap);
    // If the box is too narrow for one cell at the indent, or too low for one cell, bPaged stays
    // false and there are no records.
    if (W < d + cw + 3 || H < ch || ch < 1 || perRow < 1)
        return result;
    result.bPaged = true;

    unsigned int page = 1;
    int free = H;
    for (const Group& group : groups) {
        tagGroupPicInfo record;
        record.bTitle = true;
        record.uGroupLsh = group.uLsh;
        // A group hidden by the filter still gets a record, but no page or position is set on it.
        if (layout.uFilter != 0 && group.uLsh != layout.uFilter) {
            result.listRecords.append(record);
            continue;
        }
        // A group starts a new page when its title, a gap and one row no longer fit.
        if (free < ch + th + GroupListGap) {
            ++page;
            free = H;
        }
        free -= GroupListGap + th;
        record.uPageNo = page;
        record.iX = d - 3;
        // iY counts from the top of the usable area. On a fresh page with H 400 and th 20, free
        // drops to 375 and iY is 30.
        record.iY = H - free + GroupListGap;
        // A folded group keeps only its title record and uses no row height.
        if (layout.setFolded.contains(group.uLsh)) {
            result.listRecords.append(record);
            continue;
        }

        const int count = group.listPaths.size();
        int remaining = count;
        const int rows = takeRows(free, remaining, perRow, ch);
        if (remaining == 0) {
            record.iHeight = rows * (ch + GroupListGap) + GroupListGap;
            record.listPicPath = group.listPaths;
            result.listRecords.append(record);
            continue;
        }
        // The first part ends the page: its list reaches down to H + 5.
        record.iHeight = rows * (ch + GroupListGap) + free;
        record.listPicPath = group.listPaths.mid(0, count - remaining);
        result.listRecords.append(record);
        while (remaining > 0) {
            ++page;
            // A continuation page has no title and starts its list ContinuationTop down.
            free = H - ContinuationTop;
            int left = remaining;
            const int moreRows = takeRows(free, left, perRow, ch);
            if (moreRows == 0) {
                // No row fits on a fresh page: stop rather than add pages forever.
                qCDebug(lcPictures) << "group" << group.uLsh << "does not fit on a page;" << remaining
                                    << "pictures and the following groups are left out";
                result.bComplete = false;
                // The page just begun holds nothing, so it is not counted.
                result.uPageCount = page - 1;
                return result;
            }
            tagGroupPicInfo more;
            more.uGroupLsh = group.uLsh;
            more.uPageNo = page;
            more.iX = d - 3;
            more.iY = ContinuationTop;
            more.iHeight = moreRows * (ch + GroupListGap) + GroupListGap;
            more.listPicPath = group.listPaths.mid(count - remaining, remaining - left);
            result.listRecords.append(more);
            remaining = left;
        }
    }
    result.uPageCount = page;
    return result;
}

} // namespace kivui
