#ifndef KIVUI_SECONDARYSORTFILTERMODEL_H
#define KIVUI_SECONDARYSORTFILTERMODEL_H

#include "Core/LumoraGlobal.h"
#include "ItemModel/SortFilterModel.h"

#include <QRegExp>

namespace kivui {

// A SortFilterModel with a second, independent filter (its own role, key
// column and pattern) that rows the first filter accepted must pass as well.
class LUMORA_EXPORT SecondarySortFilterModel : public SortFilterModel
{
    Q_OBJECT
public:
    explicit SecondarySortFilterModel(QObject* parent = nullptr);

    // Each setter re-filters at once.
    void SetSecondaryFilterRole(int role);
    void SetSecondaryFilterKeyColumn(int column); // -1: any column
    void SetSecondaryFilterRegExp(const QString& pattern);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool secondaryAccepts(int sourceRow, const QModelIndex& sourceParent) const;

    int m_secondaryRole = Qt::DisplayRole;
    QRegExp m_secondaryPattern;
    int m_secondaryKeyColumn = -1;
};

} // namespace kivui

#endif // KIVUI_SECONDARYSORTFILTERMODEL_H
