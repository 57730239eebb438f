#ifndef NM_STOVIX_REPORTPAGING_H
#define NM_STOVIX_REPORTPAGING_H

#include <QVector>

namespace NM_Stovix {

// Where the pages of the PDF report break, from the heights of its pieces (in
// any one unit). A row is never split; a section's title and header row stay
// with its first data row, so a section of one row stays whole; a section
// that goes on over a page break goes on under its header row again.
namespace ReportPaging {

struct Section
{
    qreal gap = 0; // blank room above the section, unless it opens a page
    qreal title = 0; // the title and the room under it
    qreal header = 0; // the header row
    QVector<qreal> rows; // what each data row adds below the row above it
};

// A run of one section's rows on one page: under the section's title and
// header row where the section starts, else under a repeated header row.
struct Slice
{
    int section = 0;
    int firstRow = 0;
    int rowCount = 0;
    bool withTitle = true;

    bool operator==(const Slice& other) const
    {
        return section == other.section && firstRow == other.firstRow && rowCount == other.rowCount
            && withTitle == other.withTitle;
    }
};

using Page = QVector<Slice>;

// The pages of `sections`, in order, on pages `pageHeight` high. A piece
// higher than a whole page gets a page of its own and overruns it.
QVector<Page> paginate(const QVector<Section>& sections, qreal pageHeight);

} // namespace ReportPaging

} // namespace NM_Stovix

#endif // NM_STOVIX_REPORTPAGING_H
