#ifndef TESTSUPPORT_MOVINGITEMMODEL_H
#define TESTSUPPORT_MOVINGITEMMODEL_H

#include <QStandardItemModel>

#include <functional>

namespace TestSupport {

// A client's QStandardItemModel that moves rows (within a parent or to
// another) and single columns under one parent, as models that offer moves
// do: one announced move, the items taken out and put back quietly, and
// every persistent index moved as Qt moves the cells. Qt 5's
// QStandardItemModel itself refuses moves.
class MovingItemModel : public QStandardItemModel
{
public:
    using QStandardItemModel::parent;
    using QStandardItemModel::QStandardItemModel;

    QModelIndex parent(const QModelIndex& child) const override;

    bool moveRows(const QModelIndex& from, int row, int count, const QModelIndex& to, int destination) override;
    bool moveColumns(const QModelIndex& from, int column, int count, const QModelIndex& to, int destination) override;

private:
    void moveQuietly(const std::function<void()>& move);

    char m_parked = 0;
    char m_aboveParked = 0;
};

} // namespace TestSupport

#endif
