/*
 * Adds a second regular-expression test after the base filter, so a row shows only when both
 * accept it; the second test ignores cells that have no value for its role.
 */
#include "ItemModel/SecondarySortFilterModel.h"

namespace kivui {

// The pattern starts empty, so the second test accepts every row until a pattern is set; matching
// is case-sensitive.
SecondarySortFilterModel::SecondarySortFilterModel(QObject* parent)
    : SortFilterModel(parent)
    , m_secondaryPattern(QString(), Qt::CaseSensitive, QRegExp::RegExp)
{
}

void SecondarySortFilterModel::SetSecondaryFilterRole(int role)
{
    m_secondaryRole = role;
    invalidateFilter();
}

void SecondarySortFilterModel::SetSecondaryFilterKeyColumn(int column)
{
    m_secondaryKeyColumn = column;
    invalidateFilter();
}

void SecondarySortFilterModel::SetSecondaryFilterRegExp(const QString& pattern)
{
    m_secondaryPattern.setPatternSyntax(QRegExp::RegExp);
    m_secondaryPattern.setPattern(pattern);
    invalidateFilter();
}

bool SecondarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The && skips the second test for rows the base filter has already dropped.
    return SortFilterModel::filterAcceptsRow(sourceRow, sourceParent) && secondaryAccepts(sourceRow, sourceParent);
}

bool SecondarySortFilterModel::secondaryAccepts(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_secondaryPattern.isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    if (m_secondaryKeyColumn >= 0) {
        const QVariant value = source->index(sourceRow, m_secondaryKeyColumn, sourceParent).data(m_secondaryRole);
        // A missing value, including one from a column past the source's columns, lets the row
        // through.
        return !value.isValid() || value.toString().contains(m_secondaryPattern);
    }
    bool anyValue = false;
    bool anyMatch = false;
    const int columns = source->columnCount(sourceParent);
    for (int column = 0; column < columns && !anyMatch; ++column) {
        const QVariant value = source->index(sourceRow, column, sourceParent).data(m_secondaryRole);
        if (!value.isValid())
            continue;
        anyValue = true;
        anyMatch = value.toString().contains(m_secondaryPattern);
    }
    // Example: with pattern "up" and cells (none, "down", "up"), column 1 misses and column 2
    // matches, so the row is accepted; a row with no values at all is accepted too.
    return !anyValue || anyMatch;
}

} // namespace kivui
