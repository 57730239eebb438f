/*
 * Orders standard items by their display text, read as dot-separated integers and compared field
 * by field.
 */
#include "ItemModel/IpStandardItem.h"

#include <QVector>

#include <algorithm>
#include <cstdlib>

namespace kivui {

namespace {

QVector<int> dottedFields(const QStandardItem& item)
{
    const QByteArray text = item.data(Qt::DisplayRole).toString().toLocal8Bit();
    QVector<int> fields;
    // atoi reads only leading digits: "9x" gives 9, a non-numeric field gives 0, and an empty text
    // gives the single field 0.
    for (const QByteArray& field : text.split('.'))
        fields.append(std::atoi(field.constData()));
    return fields;
}

} // namespace

bool IpStandardItem::operator<(const QStandardItem& other) const
{
    const QVector<int> mine = dottedFields(*this);
    const QVector<int> theirs = dottedFields(other);
    return std::lexicographical_compare(mine.cbegin(), mine.cend(), theirs.cbegin(), theirs.cend());
}

} // namespace kivui
