/*
 * Builds on the plain layout record: field-wise equality of elements, a grid-cap test and stretch
 * parsing for values read from files, index access that ignores an index out of range, and a
 * covered-cell count kept within int.
 */
#include "WidgetLayout/LayoutElementConfig.h"
#include "WidgetLayout/LayoutElementConfig_p.h"

#include <QStringList>

#include <limits>

namespace kivui {

bool struLayoutElementData::operator==(const struLayoutElementData& other) const
{
    return strType == other.strType && iId == other.iId && iRow == other.iRow && iColumn == other.iColumn
        && iRowSpan == other.iRowSpan && iColumnSpan == other.iColumnSpan;
}

// Example: row 60 with row span 4 ends at 64 and passes; with span 5 it ends at 65 and is refused.
bool IsPlaceableElement(const struLayoutElementData& element)
{
    // Compared in 64 bits: a file may carry any int.
    return element.iRow >= 0 && element.iColumn >= 0 && element.iRowSpan >= 1 && element.iColumnSpan >= 1
        && qint64(element.iRow) + element.iRowSpan <= MaxLayoutGridSpan
        && qint64(element.iColumn) + element.iColumnSpan <= MaxLayoutGridSpan;
}

QVector<int> LayoutStretchFactors(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QVector<int> factors;
    factors.reserve(parts.size());
    // The split keeps empty parts, so "" gives one factor 0 and "1,,3" gives 1, 0, 3; "2000"
    // becomes 1000 and "-5" becomes 0.
    for (const QString& part : parts)
        factors.append(qBound(0, part.toInt(), MaxLayoutStretch));
    return factors;
}

LayoutElementConfig::~LayoutElementConfig()
{
    Clear();
}

void LayoutElementConfig::Clear()
{
    m_vecElementItems.clear();
}

void LayoutElementConfig::SetLayoutName(const QString& name)
{
    m_strLayoutName = name;
}

void LayoutElementConfig::SetLayoutSplitType(struSplitTypeData::SplitType type)
{
    m_eLayoutSplitType = type;
}

void LayoutElementConfig::SetLayoutWndCount(int count)
{
    m_iLayoutWndCount = count;
}

void LayoutElementConfig::SetLayoutRowstretch(const QString& stretch)
{
    m_strLayoutRowstretch = stretch;
}

void LayoutElementConfig::SetLayoutColumnstretch(const QString& stretch)
{
    m_strLayoutColumnstretch = stretch;
}

void LayoutElementConfig::AddElementItem(struLayoutElementData element)
{
    m_vecElementItems.append(element);
}

struLayoutElementData* LayoutElementConfig::GetElementItem(unsigned int index)
{
    if (index >= unsigned(m_vecElementItems.size()))
        return nullptr;
    // The pointer points into m_vecElementItems and holds only until that vector next gains or
    // loses an element.
    return &m_vecElementItems[int(index)];
}

void LayoutElementConfig::RemoveElementItem(unsigned int index)
{
    if (index < unsigned(m_vecElementItems.size()))
        m_vecElementItems.remove(int(index));
}

QVector<struLayoutElementData>* LayoutElementConfig::GetElementItems()
{
    return &m_vecElementItems;
}

int LayoutElementConfig::GetLayoutVirtualWndCount() const
{
    // Spans come from files unchecked; the product of two ints fits in 64 bits.
    qint64 cells = 0;
    for (const struLayoutElementData& element : m_vecElementItems) {
        cells += qint64(element.iRowSpan) * element.iColumnSpan;
        // Bounding after each step keeps the sum within int before the next product is added, so
        // it cannot overflow 64 bits; spans 2 x 3 and 1 x 1 give 7, and negative spans lower the
        // count.
        cells = qBound(qint64(std::numeric_limits<int>::min()), cells, qint64(std::numeric_limits<int>::max()));
    }
    return int(cells);
}

} // namespace kivui
