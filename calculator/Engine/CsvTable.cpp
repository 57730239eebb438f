#include "Engine/CsvTable.h"

namespace KIV_SVX {
namespace {

QStringRef withoutCarriageReturn(const QStringRef& line)
{
    return line.endsWith(QLatin1Char('\r')) ? line.left(line.size() - 1) : line;
}

} // namespace

CsvTable::CsvTable(const QString& text, Header header, int fields, RowRule rule)
    : m_text(text)
{
    const QVector<QStringRef> lines = m_text.splitRef(QLatin1Char('\n'));
    int first = 0;
    if (header == FirstLineIsHeader && !lines.isEmpty()) {
        m_header = withoutCarriageReturn(lines.first()).split(QLatin1Char(','));
        first = 1;
    }
    bool ended = false;
    for (int i = first; i < lines.size(); ++i) {
        const QStringRef line = withoutCarriageReturn(lines.at(i));
        if (line.isEmpty())
            continue;
        Row row;
        row.fields = line.split(QLatin1Char(','));
        const int count = row.fields.size();
        switch (rule) {
        case AtLeast:
            row.usable = count >= fields;
            break;
        case Exactly:
            row.usable = count == fields;
            break;
        case AtLeastUntilShortRow:
            ended = ended || count < fields;
            row.usable = !ended;
            break;
        case LikeHeader:
            row.usable = !m_header.isEmpty() && count == m_header.size();
            break;
        }
        if (!row.usable)
            ++m_unusableRows;
        m_rows.append(row);
    }
}

} // namespace KIV_SVX
