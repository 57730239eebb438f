#ifndef STOVIX_CSVTABLE_H
#define STOVIX_CSVTABLE_H

#include <QString>
#include <QStringRef>
#include <QVector>

namespace KIV_SVX {

// One comma-separated table of the reference data, as every reader of the
// program sees it: lines end at "\n" (a "\r" before it is dropped), fields are
// split at every "," (the tables have no quoting), empty lines are skipped.
// Which rows a reader may use is its row rule, given explicitly.
class CsvTable
{
public:
    enum Header {
        NoHeader,
        FirstLineIsHeader, // the first line, even when empty, is the header
    };

    enum RowRule {
        // Rows with at least `fields` fields; shorter ones are unusable.
        AtLeast,
        // Rows with exactly `fields` fields.
        Exactly,
        // As AtLeast, but the first short row makes it and every later row
        // unusable: the table ends there.
        AtLeastUntilShortRow,
        // Rows with exactly as many fields as the header; `fields` is not
        // used. Without a header line no row is usable.
        LikeHeader,
    };

    struct Row
    {
        QVector<QStringRef> fields; // refer to the table's text
        bool usable = false;
    };

    CsvTable(const QString& text, Header header, int fields, RowRule rule);
    CsvTable(const CsvTable&) = delete;
    CsvTable& operator=(const CsvTable&) = delete;

    // The header's fields, split like every line (an empty header line is one
    // empty field); empty without a header line.
    const QVector<QStringRef>& header() const { return m_header; }
    // Every non-empty line after the header, usable or not, in file order.
    const QVector<Row>& rows() const { return m_rows; }
    // Whether some row broke the rule.
    bool hasUnusableRows() const { return m_unusableRows > 0; }

private:
    const QString m_text;
    QVector<QStringRef> m_header;
    QVector<Row> m_rows;
    int m_unusableRows = 0;
};

} // namespace KIV_SVX

#endif // STOVIX_CSVTABLE_H
