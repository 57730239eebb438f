/*
 * Lays sections onto pages by adding up heights. A section's title, header and first row move
 * together to a fresh page when they don't fit after the gap. Each later row that overflows opens
 * a new page under a repeated header.
 */
#include "DeviceList/ReportPaging.h"

namespace NM_Stovix {

namespace ReportPaging {

QVector<Page> paginate(const QVector<Section>& sections, qreal pageHeight)
{
    // Starts with one empty page, so pages.last() is valid even when there are no sections.
    QVector<Page> pages(1);
    qreal used = 0;
    for (int s = 0; s < sections.size(); ++s) {
        const Section& section = sections.at(s);
        const int rowCount = section.rows.size();
        // The title and header row never end a page: they go with the first row.
        const qreal opening = section.title + section.header + (rowCount > 0 ? section.rows.first() : 0);
        if (used > 0 && used + section.gap + opening > pageHeight) {
            pages.append(Page());
            used = 0;
        }
        used += (used > 0 ? section.gap : 0) + opening;
        pages.last().append({ s, 0, rowCount > 0 ? 1 : 0, true });

        for (int row = 1; row < rowCount; ++row) {
            const qreal height = section.rows.at(row);
            if (used + height > pageHeight) {
                pages.append(Page());
                pages.last().append({ s, row, 0, false });
                // The repeated header row already fills this much of the new page.
                used = section.header;
            }
            used += height;
            ++pages.last().last().rowCount;
        }
    }
    return pages;
}

} // namespace ReportPaging

} // namespace NM_Stovix
