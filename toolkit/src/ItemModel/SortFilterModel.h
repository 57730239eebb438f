#ifndef KIVUI_SORTFILTERMODEL_H
#define KIVUI_SORTFILTERMODEL_H

#include "Core/LumoraGlobal.h"

#include <QSortFilterProxyModel>

namespace kivui {

// A QSortFilterProxyModel whose filter pattern either selects the rows that
// match (include) or drops them (exclude).
class LUMORA_EXPORT SortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum FilterMode { FILTER_INCLUDE = 0, FILTER_EXCLUDE = 1 };

    explicit SortFilterModel(QObject* parent = nullptr);

    // Takes effect at the next change of the filter pattern, key column or role.
    void SetFilterMode(FilterMode mode);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_filterMode = FILTER_INCLUDE;
};

} // namespace kivui

#endif // KIVUI_SORTFILTERMODEL_H
