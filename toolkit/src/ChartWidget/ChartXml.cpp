/*
 * Builds, as strings, the one-line XML data files that the chart pages read. Each of the four file
 * builders takes header maps from index to key and looks counts up by key through CountOf. It
 * writes a graph element whose y-axis maximum comes from the largest count through AxisMaximum,
 * then appends one element per column, or per row and column, in ascending index order. Every
 * value written through Attribute is escaped, and series colours are taken from a colour list by
 * index. The builders keep no state, so they can be called in any order.
 */
#include "ChartWidget/ChartXml_p.h"

#include <algorithm>
#include <limits>

namespace kivui {
namespace ChartXml {

namespace {

// The renderer's base font, stored as its GBK bytes read one byte per
// character, as the files have always carried it.
QString BaseFont()
{
    return QString::fromLatin1("\xCB\xCE\xCC\xE5");
}

// Whether XML can carry the character (of the Basic Multilingual Plane; the
// caller keeps surrogate pairs). Others, such as control characters, U+FFFE
// or a lone surrogate, make the file malformed and are dropped.
bool IsXmlChar(QChar c)
{
    // Below 0x20 also covers tab, line feed and carriage return; EscapeAttribute turns those into
    // references before calling this, so only the other control characters end up dropped.
    const ushort u = c.unicode();
    return u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF;
}

QString Blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

QString Attribute(const char* name, const QString& value)
{
    // Values are quoted with single quotes; EscapeAttribute also escapes the apostrophe, so a name
    // containing one cannot end the value early.
    return QLatin1String(name) + QLatin1String("='") + EscapeAttribute(value) + QLatin1Char('\'');
}

QString Attribute(const char* name, int value)
{
    return Attribute(name, QString::number(value));
}

// The largest count over every pair of row and column in the headers, a missing count being 0;
// empty headers give 0, which AxisMaximum turns into 10.
int LargestCount(const IndexMap& rowHeader, const IndexMap& columnHeader, const ValueTable& values)
{
    int largest = 0;
    for (const auto& row : rowHeader) {
        for (const auto& column : columnHeader)
            largest = std::max(largest, CountOf(values, row.second, column.second));
    }
    return largest;
}

int LargestCount(const IndexMap& columnHeader, const ValueMap& values)
{
    int largest = 0;
    for (const auto& column : columnHeader)
        largest = std::max(largest, CountOf(values, column.second));
    return largest;
}

// Category names are the column keys written as numbers, not the column titles, in ascending index
// order because the map is ordered.
QString Categories(const QString& startTag, const IndexMap& columnHeader)
{
    QString text = startTag;
    for (const auto& column : columnHeader)
        text += CategoryElement(QString::number(column.second));
    return text + QLatin1String("</categories>");
}

// One set per column in index order, so each dataset lines up with the categories; a column
// without a count for this row gets value 0.
QString SeriesSets(int rowKey, const IndexMap& columnHeader, const ValueTable& values)
{
    QString text;
    for (const auto& column : columnHeader)
        text += SeriesSetElement(CountOf(values, rowKey, column.second));
    return text;
}

} // namespace

QStringList DefaultColours()
{
    return { QStringLiteral("FDC12E"), QStringLiteral("56B9F9"), QStringLiteral("C9198D"), QStringLiteral("F52A4D"),
        QStringLiteral("A48369"), QStringLiteral("1586CD"), QStringLiteral("5689EF"), QStringLiteral("EF8956"),
        QStringLiteral("75ACE5"), QStringLiteral("88FF25"), QStringLiteral("99A456"), QStringLiteral("77ECBA"),
        QStringLiteral("66F4B8"), QStringLiteral("55EF4F"), QStringLiteral("44AADD"), QStringLiteral("33BB5F"),
        QStringLiteral("22CCAA"), QStringLiteral("11DDFF"), QStringLiteral("56FFDD"), QStringLiteral("235689") };
}

QString Colour(const QStringList& colours, int index)
{
    // An empty list or a negative index gives no colour; otherwise the list wraps, so with 20
    // colours index 23 takes entry 3.
    if (colours.isEmpty() || index < 0)
        return QString();
    return colours.at(index % colours.size());
}

int AxisMaximum(int largest)
{
    if (largest <= 0)
        return 10;
    // From 1,932,735,285 on, the rule's value no longer fits an int.
    const qint64 maximum = qint64(largest) / 9 * 10;
    // The 64-bit product cannot wrap before the clamp; for example a largest count of 100 gives
    // 100 / 9 = 11, times 10 = 110.
    return int(std::min<qint64>(maximum, std::numeric_limits<int>::max()));
}

QString EscapeAttribute(const QString& text)
{
    QString escaped;
    // Only a lower bound, since escapes make the result longer than the input.
    escaped.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A well-formed surrogate pair is copied whole and the index skips its low half; a lone
        // surrogate falls to the default branch and IsXmlChar drops it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            escaped += c;
            escaped += text.at(++i);
            continue;
        }
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '\'':
            escaped += QLatin1String("&apos;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        // Kept as references: the file stays one line, and a reader keeps
        // them rather than reading blanks.
        case '\t':
            escaped += QLatin1String("&#9;");
            break;
        case '\n':
            escaped += QLatin1String("&#10;");
            break;
        case '\r':
            escaped += QLatin1String("&#13;");
            break;
        default:
            if (IsXmlChar(c))
                escaped += c;
        }
    }
    return escaped;
}

int CountOf(const ValueMap& values, int key)
{
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

int CountOf(const ValueTable& values, int rowKey, int columnKey)
{
    const auto row = values.find(rowKey);
    return row == values.end() ? 0 : CountOf(row->second, columnKey);
}

QString CategoryElement(const QString& name)
{
    return QLatin1String("<category ") + Attribute("name", name) + QLatin1String(" />");
}

QString SeriesSetElement(int value)
{
    return QLatin1String("<set ") + Attribute("value", value) + QLatin1String(" />");
}

QString ColumnSetElement(const QString& colour, const QString& name, int value)
{
    // The attributes go in the order color, value, name, and the colour is written exactly as
    // given.
    return QLatin1String("<set ") + Attribute("color", colour) + QLatin1Char(' ') + Attribute("value", value)
        + QLatin1Char(' ') + Attribute("name", name) + QLatin1String("/>");
}

QString LineSetElement(const QString& name, int value)
{
    // The name is written twice, as the label and as its hover text.
    return QLatin1String("<set ") + Attribute("name", name) + QLatin1Char(' ') + Attribute("value", value)
        + QLatin1Char(' ') + Attribute("hoverText", name) + QLatin1String("/>");
}

QString MultiColumnFile(const QStringList& colours, const IndexMap& columnHeader, const IndexMap& rowHeader,
    const NameMap& rowNames, const ValueTable& values)
{
    // One axis maximum for the whole chart, from the largest count in any series.
    const int y = AxisMaximum(LargestCount(rowHeader, columnHeader, values));
    // The runs of blanks are the only separators between some attribute groups, for example
    // between formatNumberScale='0' and xaxisname, so dropping them would run two attributes
    // together.
    QString text = QLatin1String("<graph ") + Attribute("baseFont", BaseFont())
        + QLatin1String(" baseFontSize='12' formatNumber='0' animation='1' formatNumberScale='0'") + Blanks(30)
        + QLatin1String("xaxisname='' yaxisname='' hovercapbg='DEDEBE' hovercapborder='889E6D'") + Blanks(30)
        + QLatin1String("rotateNames='0' ") + Attribute("yAxisMaxValue", y)
        + QLatin1String(" numdivlines='9' divLineColor='CCCCCC' divLineAlpha='80' decimalPrecision='0'") + Blanks(28)
        + QLatin1String("showAlternateHGridColor='1' AlternateHGridAlpha='30' AlternateHGridColor='CCCCCC' "
                        "caption='' subcaption=''>");
    text += Categories(QStringLiteral("<categories font='Arial' fontSize='11' fontColor='000000'>"), columnHeader);
    for (const auto& row : rowHeader) {
        const auto name = rowNames.find(row.first);
        // Both the series name and the colour are found by the row's index, not its key; a row
        // without a name gets an empty seriesname, while SeriesSets reads its counts by key.
        const QString colour = Colour(colours, row.first);
        text += QLatin1String("<dataset ") + Attribute("seriesname", name == rowNames.end() ? QString() : name->second)
            + QLatin1Char(' ') + Attribute("color", colour) + QLatin1Char('>');
        text += SeriesSets(row.second, columnHeader, values) + QLatin1String("</dataset>");
    }
    return text + QLatin1String("</graph>");
}

QString MultiLineFile(const QStringList& colours, const IndexMap& columnHeader, const IndexMap& rowHeader,
    const NameMap& rowNames, const ValueTable& values)
{
    const int y = AxisMaximum(LargestCount(rowHeader, columnHeader, values));
    QString text = QLatin1String("<graph ") + Attribute("baseFont", BaseFont())
        + QLatin1String(" baseFontSize='12' animation='1' caption='' subcaption='' hovercapbg='FFECAA' "
                        "hovercapborder='F47E00' formatNumberScale='0' decimalPrecision='0'")
        + Blanks(30) + QLatin1String("showvalues='1' numdivlines='5' numVdivlines='0' yaxisminvalue='0' ")
        + Attribute("yaxismaxvalue", y) + Blanks(2) + QLatin1String("rotateNames='0'>");
    text += Categories(QStringLiteral("<categories>"), columnHeader);
    for (const auto& row : rowHeader) {
        const auto name = rowNames.find(row.first);
        const QString colour = Colour(colours, row.first);
        // The anchor border and fill take the series colour, so the points match their line.
        text += QLatin1String("<dataset ") + Attribute("seriesname", name == rowNames.end() ? QString() : name->second)
            + QLatin1Char(' ') + Attribute("color", colour) + QLatin1Char(' ') + Attribute("anchorBorderColor", colour)
            + QLatin1Char(' ') + Attribute("anchorBgColor", colour) + QLatin1Char('>');
        text += SeriesSets(row.second, columnHeader, values) + QLatin1String("</dataset>");
    }
    return text + QLatin1String("</graph>");
}

QString ColumnFile(
    const QStringList& colours, const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values)
{
    const int y = AxisMaximum(LargestCount(columnHeader, values));
    QString text = QLatin1String("<graph ") + Attribute("baseFont", BaseFont())
        + QLatin1String(" baseFontSize='12' animation='1' formatNumberScale='0' decimalPrecision='0' xaxisname='' "
                        "yaxisname=''caption='' subcaption='' ")
        + Attribute("yAxisMaxValue", y) + QLatin1Char('>');
    for (const auto& column : columnHeader) {
        const auto name = columnNames.find(column.first);
        // Colour and name go by column index and the count by column key, so index 0 with key 7
        // shows the first colour and the count stored under 7.
        text += ColumnSetElement(Colour(colours, column.first), name == columnNames.end() ? QString() : name->second,
            CountOf(values, column.second));
    }
    return text + QLatin1String("</graph>");
}

QString LineFile(const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values)
{
    const int y = AxisMaximum(LargestCount(columnHeader, values));
    QString text = QLatin1String("<graph ") + Attribute("baseFont", BaseFont())
        + QLatin1String(" baseFontSize='12' animation='1' caption='' subcaption='' xAxisName='' yAxisName='' "
                        "yAxisMinValue='0' ")
        + Attribute("yAxisMaxValue", y)
        + QLatin1String(" decimalPrecision='0' formatNumberScale='0' showNames='1' showValues='0' "
                        "showAlternateHGridColor='1' AlternateHGridColor='ff5904' divLineColor='ff5904' "
                        "divLineAlpha='20' alternateHGridAlpha='5' >");
    // Each set carries only a name and a count, with no colour, which is why this file takes no
    // colour list.
    for (const auto& column : columnHeader) {
        const auto name = columnNames.find(column.first);
        text += LineSetElement(name == columnNames.end() ? QString() : name->second, CountOf(values, column.second));
    }
    return text + QLatin1String("</graph>");
}

} // namespace ChartXml
} // namespace kivui
