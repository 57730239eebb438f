/*
 * Reads comma-separated text into rows of field references that point into the table's own copy of
 * the text. The constructor cuts the text into lines, optionally reads the first as the header and
 * drops its trailing empty fields, then reads each non-blank line through read(). read() makes one
 * scan() pass per line to check the characters, count commas and spot quotes. A line without
 * quotes is sliced at its commas; a line with quotes goes to split(). A field whose doubled quotes
 * must be undoubled gets its own string in m_unquoted, which outlives the rows. Each row keeps its
 * file line number and a problem, and a row with a problem keeps no fields.
 */
#include "Engine/CsvTable.h"

#include "Engine/ReferenceFiles.h"
#include "Engine/SceneCatalogue.h"

#include <QStringList>

namespace KIV_SVX {
namespace {

const QChar Quote = QLatin1Char('"');
const QChar Comma = QLatin1Char(',');

// The lines of `text`: each ends at "\n", "\r\n" or a lone "\r", as
// spreadsheets of old Macs end them.
QVector<QStringRef> splitLines(const QString& text)
{
    QVector<QStringRef> lines;
    const int size = text.size();
    int start = 0;
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.midRef(start, i - start));
        // "\r\n" ends one line; without this skip its "\n" would end an extra empty line, which is
        // harmless as blank but no worse than that only because later rows take their numbers from
        // the vector index.
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // The tail is always appended, so text ending in "\n" yields a final empty line: "a\r\nb\n"
    // gives "a", "b" and "".
    lines.append(text.midRef(start));
    return lines;
}

// Spaces and tabs only: a line a person left blank.
bool isBlank(const QStringRef& line)
{
    // An empty line has nothing to test and counts as blank.
    for (const QChar c : line) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

} // namespace

QString RowProblemText(RowProblem problem)
{
    // RowProblem::None breaks out of the switch and gets the empty string below.
    switch (problem) {
    case RowProblem::None:
        break;
    case RowProblem::NotText:
        return QStringLiteral("not UTF-8 text");
    case RowProblem::BadQuotes:
        return QStringLiteral("a quote out of place");
    case RowProblem::FieldCount:
        return QStringLiteral("the wrong number of fields");
    case RowProblem::BadBitrate:
        return QStringLiteral("a bitrate that is not a whole number from 0 to %1").arg(MaxBitrate);
    case RowProblem::BeyondMaxScenes:
        return QStringLiteral("a scene beyond the first %1").arg(SceneCatalogue::MaxScenes);
    }
    return QString();
}

QString PassedOverText(const QVector<PassedOver>& rows)
{
    // With 12 rows the text names lines for the first ten and ends " and 2 more"; an empty vector
    // gives "0 lines passed over: " and nothing after.
    constexpr int named = 10;
    QStringList lines;
    for (int i = 0; i < rows.size() && i < named; ++i)
        lines << QStringLiteral("line %1 (%2)").arg(rows.at(i).line).arg(RowProblemText(rows.at(i).problem));
    QString text = rows.size() == 1 ? QStringLiteral("1 line passed over: ")
                                    : QStringLiteral("%1 lines passed over: ").arg(rows.size());
    text += lines.join(QStringLiteral(", "));
    if (rows.size() > named)
        text += QStringLiteral(" and %1 more").arg(rows.size() - named);
    return text;
}

CsvTable::CsvTable(const QString& text, Header header, int fields, RowRule rule)
    : m_text(text)
{
    // The lines are cut from m_text, not from `text`, so every field reference stays valid as long
    // as the table does.
    const QVector<QStringRef> lines = splitLines(m_text);
    int first = 0;
    if (header == FirstLineIsHeader && !lines.isEmpty()) {
        // When the header cannot be read, its partly filled fields are cleared, and a LikeHeader
        // table then has no usable row.
        m_headerProblem = read(lines.first(), m_header);
        if (m_headerProblem != RowProblem::None)
            m_header.clear();
        // A spreadsheet pads every line to its widest row, a note beside one
        // row included: empty fields after the header's last are no columns.
        while (m_header.size() > 1 && m_header.last().isEmpty())
            m_header.removeLast();
        first = 1;
    }
    m_rows.reserve(lines.size() - first);
    for (int i = first; i < lines.size(); ++i) {
        const QStringRef line = lines.at(i);
        if (isBlank(line))
            continue;
        m_rows.append(Row());
        Row& row = m_rows.last();
        // i counts the header and the blank lines too, so line is the line number in the file.
        row.line = i + 1;
        row.problem = read(line, row.fields);
        if (row.problem != RowProblem::None) {
            row.fields.clear();
        } else {
            const int count = row.fields.size();
            // Under LikeHeader with the header "Scene,25,30": "a,1,2,," fits, while "a,1" and
            // "a,1,2,3" are marked FieldCount.
            const bool counted = rule == AtLeast ? count >= fields : !m_header.isEmpty() && fitsHeader(row.fields);
            if (!counted)
                row.problem = RowProblem::FieldCount;
        }
    }
}

bool CsvTable::fitsHeader(const QVector<QStringRef>& fields) const
{
    if (fields.size() < m_header.size())
        return false;
    // Fields past the header's width are allowed only when empty, the padding a spreadsheet adds.
    for (int i = m_header.size(); i < fields.size(); ++i) {
        if (!fields.at(i).isEmpty())
            return false;
    }
    return true;
}

bool CsvTable::isText(const QStringRef& line)
{
    return scan(line).text;
}

CsvTable::Scan CsvTable::scan(const QStringRef& line)
{
    Scan scan;
    const QChar* chars = line.unicode();
    const int size = line.size();
    // The scan stops at the first character that is no text, so commas and quotes are counted only
    // up to it; a line like that is never split anyway.
    for (int i = 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        // Most of a table is printable ASCII: one test for it.
        if (c >= 0x20 && c < 0x7F) {
            if (c == ',')
                ++scan.commas;
            else if (c == '"')
                scan.quoted = true;
            continue;
        }
        // C0 controls except the tab, DEL and the C1 controls, plus U+FFFD left by a failed
        // decode.
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F) || c == QChar::ReplacementCharacter) {
            scan.text = false;
            return scan;
        }
        // A surrogate pair is one character; a high surrogate without its low partner, or a lone
        // low one, marks broken text.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == size || !QChar::isLowSurrogate(chars[i + 1].unicode())) {
                scan.text = false;
                return scan;
            }
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            scan.text = false;
            return scan;
        }
    }
    return scan;
}

RowProblem CsvTable::read(const QStringRef& line, QVector<QStringRef>& fields)
{
    const Scan scanned = scan(line);
    if (!scanned.text)
        return RowProblem::NotText;
    // A quote anywhere sends the line to split(), which checks where the quote stands.
    if (scanned.quoted)
        return split(line, fields);
    // Fields between the commas, in one vector of the size they need.
    fields.reserve(scanned.commas + 1);
    const QString* string = line.string();
    const QChar* chars = line.unicode();
    const int size = line.size();
    int start = 0;
    for (int i = 0; i < size; ++i) {
        if (chars[i] == Comma) {
            // The reference is made over the whole string at the line's offset, so the field
            // points into m_text as the line does.
            fields.append(QStringRef(string, line.position() + start, i - start));
            start = i + 1;
        }
    }
    fields.append(QStringRef(string, line.position() + start, size - start));
    return RowProblem::None;
}

RowProblem CsvTable::split(const QStringRef& line, QVector<QStringRef>& fields)
{
    const int size = line.size();
    int position = 0;
    for (;;) {
        if (position < size && line.at(position) == Quote) {
            // Up to the quote that is not doubled.
            bool doubled = false;
            int close = position + 1;
            // After a doubled quote at close and close+1, the search resumes at close+2, past the
            // pair.
            for (;; close += 2) {
                close = line.indexOf(Quote, close);
                if (close < 0)
                    return RowProblem::BadQuotes;
                if (close + 1 == size || line.at(close + 1) != Quote)
                    break;
                doubled = true;
            }
            const QStringRef content = line.mid(position + 1, close - position - 1);
            // Only content with doubled quotes is copied; any other quoted field refers to the
            // text itself.
            fields.append(doubled ? unquoted(content) : content);
            if (close + 1 == size)
                return RowProblem::None;
            // A closing quote must be followed by a comma: "\"a\"b" is BadQuotes.
            if (line.at(close + 1) != Comma)
                return RowProblem::BadQuotes;
            // If that comma ends the line, position equals size and the next pass appends a
            // trailing empty field.
            position = close + 2;
        } else {
            const int comma = line.indexOf(Comma, position);
            const QStringRef field = line.mid(position, (comma < 0 ? size : comma) - position);
            // A quote inside an unquoted field, as in a"b, is out of place.
            if (field.contains(Quote))
                return RowProblem::BadQuotes;
            fields.append(field);
            if (comma < 0)
                return RowProblem::None;
            position = comma + 1;
        }
    }
}

QStringRef CsvTable::unquoted(const QStringRef& quoted)
{
    // A deque does not move the strings it already holds when it grows at the back, so the
    // references handed out earlier stay valid.
    m_unquoted.push_back(quoted.toString().replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    return QStringRef(&m_unquoted.back());
}

} // namespace KIV_SVX
