#ifndef KIVUI_CHARTXML_P_H
#define KIVUI_CHARTXML_P_H

#include "Core/LumoraGlobal.h"

#include <QString>
#include <QStringList>

#include <map>

namespace kivui {

// The chart data files the statistics chart pages read: one `graph` element
// on one line, in the chart renderer's dialect. Every text is escaped, so a
// name with & < > ' " still gives a well-formed file, and characters XML
// cannot carry are dropped from it.
namespace ChartXml {

using IndexMap = std::map<int, int>; // index -> key
using NameMap = std::map<int, QString>; // index -> title
using ValueMap = std::map<int, int>; // key -> count
using ValueTable = std::map<int, ValueMap>; // row key -> column key -> count

// The 20 series colours, six hexadecimal digits without "#"; series i takes
// entry i mod 20.
LUMORA_AUTOTEST_EXPORT QStringList DefaultColours();
LUMORA_AUTOTEST_EXPORT QString Colour(const QStringList& colours, int index);

// The axis maximum written into each file: 10 when the largest count is 0 or
// less, else (largest / 9) * 10 in integer arithmetic, at most INT_MAX.
LUMORA_AUTOTEST_EXPORT int AxisMaximum(int largest);

// The text as an attribute value: & < > ' " escaped, tab and line breaks as
// character references, characters XML cannot carry dropped.
LUMORA_AUTOTEST_EXPORT QString EscapeAttribute(const QString& text);

LUMORA_AUTOTEST_EXPORT QString CategoryElement(const QString& name);
LUMORA_AUTOTEST_EXPORT QString SeriesSetElement(int value);
LUMORA_AUTOTEST_EXPORT QString ColumnSetElement(const QString& colour, const QString& name, int value);
LUMORA_AUTOTEST_EXPORT QString LineSetElement(const QString& name, int value);

// The four files.
LUMORA_AUTOTEST_EXPORT QString MultiColumnFile(const QStringList& colours, const IndexMap& columnHeader,
    const IndexMap& rowHeader, const NameMap& rowNames, const ValueTable& values);
LUMORA_AUTOTEST_EXPORT QString MultiLineFile(const QStringList& colours, const IndexMap& columnHeader,
    const IndexMap& rowHeader, const NameMap& rowNames, const ValueTable& values);
LUMORA_AUTOTEST_EXPORT QString ColumnFile(
    const QStringList& colours, const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values);
LUMORA_AUTOTEST_EXPORT QString LineFile(
    const IndexMap& columnHeader, const NameMap& columnNames, const ValueMap& values);

// A count by key, 0 for a key without one.
LUMORA_AUTOTEST_EXPORT int CountOf(const ValueMap& values, int key);
LUMORA_AUTOTEST_EXPORT int CountOf(const ValueTable& values, int rowKey, int columnKey);

} // namespace ChartXml
} // namespace kivui

#endif // KIVUI_CHARTXML_P_H
