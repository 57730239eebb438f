#ifndef NM_STOVIX_DEVICEREPORT_H
#define NM_STOVIX_DEVICEREPORT_H

#include "Records/Result.h"
#include "Records/StructDeviceItem.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace NM_Stovix {

// The PDF report of the device groups and the calculator's results: four
// titled tables on landscape A4 pages. The report places its own page breaks
// (ReportPaging): a row is never split, nothing is drawn in the page margins,
// and a table that goes on over a page break repeats its header row.
class DeviceReport
{
public:
    // The groups in key order, which is the order of addition.
    DeviceReport(const QMap<qint64, StructDeviceItem>& records, const Result& result);

    // Writes the report to `fileName`, whole or not at all. False, with a
    // warning, when the file could not be written; `why` (when given) then
    // says why in words for the user: the system's own ("No space left on
    // device"), or that the name is no ordinary file; empty when nothing
    // more is known.
    bool write(const QString& fileName, QString* why = nullptr) const;

    // The page margins, in millimetres; the page number sits above the bottom one.
    static constexpr qreal marginMillimetres = 15;

    struct Table
    {
        QString title;
        QStringList header;
        QVector<QStringList> rows;
        // Column widths in per cent of the table: the same on every page.
        QVector<int> widths;
    };

private:
    QVector<Table> m_tables;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_DEVICEREPORT_H
