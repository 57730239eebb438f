// The chart data writer: any names and counts into the four chart files,
// each file read back. Every file is one line of well-formed XML (but for
// the two attributes the one-series column file runs together, which the
// pages part) that gives back each name, less what XML cannot carry, each
// count, and the axis maximum of the largest count.
//
// Input: one series per line, "name|count|count|...". A name may hold
// \uXXXX for any UTF-16 unit (lone surrogates too); a count is a decimal
// number taken modulo 2^32 as an int, anything else is a missing count.

#include "ChartWidget/ChartXml_p.h"
#include "FuzzSupport.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <optional>

// Called once by libFuzzer before any input; this fuzzer prepares no files, since every chart file
// is built and read back in memory.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    return 0;
}

namespace {

using namespace kivui;

// Caps on lines read and on counts per line, so one input gives at most 64 × 64 values; parseInput
// drops the rest.
constexpr int MaxSeries = 64;
constexpr int MaxCounts = 64;

// One input line: its decoded name and its counts in field order, with a field that is no number
// kept as an empty optional so later counts stay in their columns.
struct Series
{
    QString name;
    QList<std::optional<int>> counts;
};

QString decodeName(const QString& text)
{
    QString name;
    for (int i = 0; i < text.size(); ++i) {
        const QString hex = text.mid(i + 2, 4);
        bool ok = false;
        const ushort unit = hex.toUShort(&ok, 16);
        if (text.midRef(i, 2) == QLatin1String("\\u") && hex.size() == 4 && ok) {
            name += QChar(unit);
            // Together with the loop's ++i this moves past all six characters of the escape.
            i += 5;
        } else {
            name += text.at(i);
        }
    }
    return name;
}

QList<Series> parseInput(const QByteArray& data)
{
    QList<Series> input;
    // Split on '\n' only, so a '\r' before it stays in the name or the last field; trimmed() drops
    // it from a count but a name keeps it. An empty input still gives one line, so input is never
    // empty.
    const QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Checked before a line is parsed, so every line after the 64th is ignored.
        if (input.size() == MaxSeries)
            break;
        const QStringList fields = line.split(QLatin1Char('|'));
        // The first field is the name; split returns at least one field even for an empty line.
        Series series { decodeName(fields.first()), {} };
        // i <= MaxCounts keeps fields 1 to 64, so a series holds at most 64 counts.
        for (int i = 1; i < fields.size() && i <= MaxCounts; ++i) {
            bool ok = false;
            const qlonglong count = fields.at(i).trimmed().toLongLong(&ok);
            // A field toLongLong rejects (empty, text, past 64 bits) becomes a missing count; any
            // other is cut to its low 32 bits and read as signed, e.g. 4294967297 gives 1 and -1
            // stays -1.
            series.counts << (ok ? std::optional<int>(int(quint32(quint64(count)))) : std::nullopt);
        }
        input << series;
    }
    return input;
}

// The name as the files must give it back: characters XML 1.0 cannot carry
// left out, surrogate pairs kept whole.
QString carried(const QString& name)
{
    QString kept;
    for (int i = 0; i < name.size(); ++i) {
        const ushort u = name.at(i).unicode();
        // A high surrogate followed by a low one is copied as a pair and i steps past both; a lone
        // surrogate fails the next test too, so it is dropped.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < name.size() && name.at(i + 1).unicode() >= 0xDC00
            && name.at(i + 1).unicode() <= 0xDFFF) {
            kept += name.mid(i++, 2);
        } else if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)) {
            kept += name.at(i);
        }
    }
    return kept;
}

// The expected axis top from every written value, missing counts as 0: no value above 0 gives
// "10", else largest / 9 (integer) * 10, e.g. 95 gives 10 * 10 = 100 and 8 gives 0. qint64 and the
// cap hold the result in int range for values near INT_MAX.
QString axisMaximum(const QList<int>& written)
{
    const qint64 largest = written.isEmpty() ? 0 : *std::max_element(written.begin(), written.end());
    if (largest <= 0)
        return QStringLiteral("10");
    return QString::number(std::min<qint64>(largest / 9 * 10, std::numeric_limits<int>::max()));
}

// One element read back: its name and attributes.
struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
    // An absent attribute reads as an empty string, so it matches an expected empty value.
    QString attribute(const char* key) const { return attributes.value(QLatin1String(key)).toString(); }
};

// Holds every chart file to one line, one root named graph, elements and attributes only, and
// returns all elements flattened in document order.
QList<Element> readBack(QString text)
{
    FuzzSupport::check(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')), "file not one line");
    // Puts a space between the two attributes the one-series column file runs together, so the
    // strict reader can check the rest of that file.
    text.replace(QLatin1String("yaxisname=''caption=''"), QLatin1String("yaxisname='' caption=''"));
    QXmlStreamReader reader(text);
    QList<Element> elements;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // At depth 0 only the first element may start; any later one would be a second root.
            FuzzSupport::check(depth > 0 || elements.isEmpty(), "more than one root element");
            ++depth;
            elements << Element { reader.name().toString(), reader.attributes() };
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Characters) {
            // Any character data fails, whitespace included, so a file holds only elements and
            // attributes.
            FuzzSupport::check(false, "text in a chart file");
        }
    }
    // Checked after the loop, as the reader reports atEnd once an error stops it.
    FuzzSupport::check(!reader.hasError(), "chart file not well-formed");
    FuzzSupport::check(!elements.isEmpty() && elements.first().name == QLatin1String("graph"), "root is no graph");
    return elements;
}

// Keeps document order, so the i-th match lines up with the i-th series or column written.
QList<Element> named(const QList<Element>& elements, const char* name)
{
    QList<Element> found;
    for (const Element& element : elements) {
        if (element.name == QLatin1String(name))
            found << element;
    }
    return found;
}

// A missing count must come back as 0.
QString countText(const std::optional<int>& count)
{
    return QString::number(count.value_or(0));
}

// Keys are not 0..n-1: column j gets header j*7-3 (0 → -3, 1 → 4, 2 → 11) and row i gets 1000+i,
// and the categories must come back as those numbers in order.
void checkMultiSeries(const QList<Series>& input, int columns)
{
    ChartXml::IndexMap columnHeader, rowHeader;
    ChartXml::NameMap rowNames;
    ChartXml::ValueTable values;
    QList<int> written;
    for (int j = 0; j < columns; ++j)
        columnHeader[j] = j * 7 - 3;
    for (int i = 0; i < input.size(); ++i) {
        rowHeader[i] = 1000 + i;
        rowNames[i] = input.at(i).name;
        for (int j = 0; j < columns; ++j) {
            const std::optional<int> count = input.at(i).counts.value(j);
            // A missing count leaves no cell, yet written records 0 for it, so the axis check
            // treats an absent cell as 0.
            if (count)
                values[1000 + i][j * 7 - 3] = *count;
            written << count.value_or(0);
        }
    }
    const QStringList colours = ChartXml::DefaultColours();
    // Both writers get the same maps; only the line file spells the axis attribute in lower case.
    for (const bool line : { false, true }) {
        const QList<Element> elements
            = readBack(line ? ChartXml::MultiLineFile(colours, columnHeader, rowHeader, rowNames, values)
                            : ChartXml::MultiColumnFile(colours, columnHeader, rowHeader, rowNames, values));
        FuzzSupport::check(elements.first().attribute(line ? "yaxismaxvalue" : "yAxisMaxValue") == axisMaximum(written),
            "axis maximum");
        const QList<Element> categories = named(elements, "category");
        // columns is the most counts any line had; a shorter series has no cell there and
        // counts.value(j) gives an empty optional, expected back as 0.
        FuzzSupport::check(categories.size() == columns, "category count");
        for (int j = 0; j < columns; ++j)
            FuzzSupport::check(categories.at(j).attribute("name") == QString::number(j * 7 - 3), "category name");
        const QList<Element> datasets = named(elements, "dataset");
        const QList<Element> sets = named(elements, "set");
        // Sets run series by series, columns within each, so set i*columns+j holds row i, column
        // j.
        FuzzSupport::check(datasets.size() == input.size() && sets.size() == input.size() * columns, "dataset count");
        for (int i = 0; i < input.size(); ++i) {
            FuzzSupport::check(datasets.at(i).attribute("seriesname") == carried(input.at(i).name), "series name");
            // Colours cycle every 20 series: series 23 takes colour 3.
            FuzzSupport::check(datasets.at(i).attribute("color") == colours.at(i % 20), "series colour");
            for (int j = 0; j < columns; ++j) {
                FuzzSupport::check(
                    sets.at(i * columns + j).attribute("value") == countText(input.at(i).counts.value(j)),
                    "series count");
            }
        }
    }
}

// Each input line becomes one column keyed 1000+i, valued by its first count only; a line without
// counts is written absent and expected as 0.
void checkOneSeries(const QList<Series>& input)
{
    ChartXml::IndexMap columnHeader;
    ChartXml::NameMap columnNames;
    ChartXml::ValueMap values;
    QList<int> written;
    for (int i = 0; i < input.size(); ++i) {
        columnHeader[i] = 1000 + i;
        columnNames[i] = input.at(i).name;
        const std::optional<int> count = input.at(i).counts.value(0);
        if (count)
            values[1000 + i] = *count;
        written << count.value_or(0);
    }
    const QStringList colours = ChartXml::DefaultColours();
    for (const bool line : { false, true }) {
        const QList<Element> elements
            = readBack(line ? ChartXml::LineFile(columnHeader, columnNames, values)
                            : ChartXml::ColumnFile(colours, columnHeader, columnNames, values));
        // Both one-series files spell the axis attribute the same way.
        FuzzSupport::check(elements.first().attribute("yAxisMaxValue") == axisMaximum(written), "axis maximum");
        const QList<Element> sets = named(elements, "set");
        FuzzSupport::check(sets.size() == input.size(), "set count");
        for (int i = 0; i < input.size(); ++i) {
            const QString name = carried(input.at(i).name);
            FuzzSupport::check(sets.at(i).attribute("name") == name, "set name");
            FuzzSupport::check(sets.at(i).attribute("value") == countText(input.at(i).counts.value(0)), "set count");
            // The line file carries no colours, so there each set's hoverText must repeat its name
            // instead.
            FuzzSupport::check(
                line ? sets.at(i).attribute("hoverText") == name : sets.at(i).attribute("color") == colours.at(i % 20),
                "set hover text or colour");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<Series> input = parseInput(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    // The longest count list sets columns, so every count any line gave has a category.
    int columns = 0;
    for (const Series& series : input)
        columns = std::max(columns, int(series.counts.size()));
    checkMultiSeries(input, columns);
    checkOneSeries(input);
    return 0;
}
