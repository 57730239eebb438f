#ifndef STOVIX_CSVTABLE_H
#define STOVIX_CSVTABLE_H

#include <QString>
#include <QStringRef>
#include <QVector>

#include <deque>

namespace KIV_SVX {

// Why a reader passes over a row of a table a person edits.
enum class RowProblem {
    None,
    NotText, // bytes that are no UTF-8 text, or control characters (NUL, ESC ...)
    BadQuotes, // a quoted field that does not close on its line, or a quote inside an unquoted field
    FieldCount, // not the number of fields the table's rows have
    BadBitrate, // a bitrate that is not a whole number from 0 to MaxBitrate
    BeyondMaxScenes, // a row of a scene after the first SceneCatalogue::MaxScenes
};

// What the log says of a problem ("not UTF-8 text").
QString RowProblemText(RowProblem problem);

// A row passed over: its line in the file (from 1) and why.
struct PassedOver
{
    int line = 0;
    RowProblem problem = RowProblem::None;
};

// What the log says of the rows a reader passed over, in one line however
// many they are: "2 lines passed over: line 3 (not UTF-8 text), line 9 (...)",
// the first ten named.
QString PassedOverText(const QVector<PassedOver>& rows);

// One comma-separated table of the reference data, as every reader of the
// program sees it, line by line: lines end at "\n", "\r\n" or a lone "\r"
// and empty lines are skipped. Fields are split at "," as RFC 4180
// writes them, within a line: a field may be quoted ("Lobby, east"), a
// quote inside it doubled ("a ""b"""). A line that is no text or whose quotes
// are out of place is unusable, alone; which other rows a reader may use is
// its row rule, given explicitly.
class CsvTable
{
public:
    enum Header {
        NoHeader,
        FirstLineIsHeader, // the first line, even when empty, is the header
    };

    enum RowRule {
        // Rows with at least `fields` fields.
        AtLeast,
        // Rows with exactly as many fields as the header, empty fields after
        // them aside (a spreadsheet pads its lines); `fields` is not used.
        // Without a usable header line no row is usable.
        LikeHeader,
    };

    struct Row
    {
        QVector<QStringRef> fields; // refer to the table's text
        int line = 0; // in the file, from 1
        RowProblem problem = RowProblem::None;

        bool usable() const { return problem == RowProblem::None; }
    };

    CsvTable(const QString& text, Header header, int fields, RowRule rule);
    CsvTable(const CsvTable&) = delete;
    CsvTable& operator=(const CsvTable&) = delete;

    // The header's fields, without the empty fields that end it (an empty
    // header line is one empty field); empty
    // without a header line, or when it is no text or its quotes are out of
    // place (headerProblem() says which).
    const QVector<QStringRef>& header() const { return m_header; }
    RowProblem headerProblem() const { return m_headerProblem; }
    // Every non-empty line after the header, usable or not, in file order.
    const QVector<Row>& rows() const { return m_rows; }

    // Whether `line` is text a person wrote: no byte that did not decode
    // (U+FFFD) and no control character but the tab.
    static bool isText(const QStringRef& line);

private:
    // What one pass over a line finds: whether it is text (see isText), and
    // the quotes and commas that decide how it is split.
    struct Scan
    {
        bool text = true;
        bool quoted = false;
        int commas = 0;
    };
    static Scan scan(const QStringRef& line);
    // The fields of `line`, or why it has none.
    RowProblem read(const QStringRef& line, QVector<QStringRef>& fields);
    // The fields of a line that holds a quote.
    RowProblem split(const QStringRef& line, QVector<QStringRef>& fields);
    bool fitsHeader(const QVector<QStringRef>& fields) const;
    QStringRef unquoted(const QStringRef& quoted);

    const QString m_text;
    // Quoted fields with doubled quotes, undoubled; a deque keeps each
    // string where the fields' references point.
    std::deque<QString> m_unquoted;
    QVector<QStringRef> m_header;
    RowProblem m_headerProblem = RowProblem::None;
    QVector<Row> m_rows;
};

} // namespace KIV_SVX

#endif // STOVIX_CSVTABLE_H
