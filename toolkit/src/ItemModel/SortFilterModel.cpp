/*
 * Replaces QSortFilterProxyModel's row test with one that applies the filter pattern in include or
 * exclude mode and treats cells with no value for the filter role specially.
 */
#include "ItemModel/SortFilterModel.h"

#include <QVector>

#include <algorithm>

namespace kivui {

SortFilterModel::SortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void SortFilterModel::SetFilterMode(FilterMode mode)
{
    m_filterMode = mode;
}

bool SortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QRegExp pattern = filterRegExp();
    if (pattern.isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    const int role = filterRole();
    const int keyColumn = filterKeyColumn();
    const bool include = m_filterMode == FILTER_INCLUDE;

    if (keyColumn >= 0) {
        const QVariant value = source->index(sourceRow, keyColumn, sourceParent).data(role);
        if (!value.isValid())
            return true; // also covers an invalid index
        const bool match = value.toString().contains(pattern);
        if (include)
            return match;
        // A mode value other than include or exclude accepts the row.
        return m_filterMode == FILTER_EXCLUDE ? !match : true;
    }

    const int columns = source->columnCount(sourceParent);
    QVector<QVariant> values;
    for (int column = 0; column < columns; ++column)
        values.append(source->index(sourceRow, column, sourceParent).data(role));
    const bool anyValue = std::any_of(values.cbegin(), values.cend(), [](const QVariant& v) { return v.isValid(); });
    // When no cell has a value, the row is dropped when including and kept when excluding.
    if (!anyValue)
        return !include;
    for (const QVariant& value : values) {
        if (value.toString().contains(pattern)) {
            if (include)
                return true;
            if (m_filterMode == FILTER_EXCLUDE)
                return false;
        }
    }
    // Example: with pattern "err" and cells ("ok", "error"), include accepts at column 1 and
    // exclude drops there; with no match, include drops the row and exclude keeps it.
    return !include;
}

} // namespace kivui
