#ifndef TESTSUPPORT_MOVINGITEMMODEL_H
#define TESTSUPPORT_MOVINGITEMMODEL_H

#include <QStandardItemModel>

namespace TestSupport {

// A client's QStandardItemModel that moves rows (within a parent or to
// another) and single columns under one parent, as models that offer moves
// do: one announced move, the items taken out and put back quietly. Qt 5's
// QStandardItemModel itself refuses moves.
class MovingItemModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    bool moveRows(const QModelIndex& from, int row, int count, const QModelIndex& to, int destination) override;
    bool moveColumns(const QModelIndex& from, int column, int count, const QModelIndex& to, int destination) override;
};

} // namespace TestSupport

#endif
