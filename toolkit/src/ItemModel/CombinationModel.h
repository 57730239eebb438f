#ifndef KIVUI_COMBINATIONMODEL_H
#define KIVUI_COMBINATIONMODEL_H

#include "Core/LumoraGlobal.h"
#include "ItemModel/StandardItemModel.h"

#include <QPersistentModelIndex>
#include <QVector>

#include <memory>

namespace kivui {

class CombinationModelPrivate;

// Combines several QStandardItemModels by copying their trees into itself,
// one source after the other, under a root index of its own, and keeps the
// copy equal to them: row insertions (with their children), removals, data
// changes and columns inserted or removed past the first are followed step by
// step. After a data change a copied cell holds what its source cell holds in
// the roles the change names, and in every role when it names none (Qt's
// clearItemData, QStandardItem::clearData): roles the source dropped go,
// whatever its class and however it dropped them, and its flags follow (Qt 5
// names them as a role). Every other change (rows moved, a layout change,
// other columns, a reset) copies the rows it touches again, in place, inside
// one layout change of the copy: indexes held there follow their cells,
// except those below the parents whose columns a source moves (Qt 5.15 moves
// persistent indexes before it announces a column move) and those of a source
// that was reset. Items of QStandardItem and kivui::StandardItem take the
// source item's roles and flags in place; items of a client's own class are
// cloned again. A change a client makes from a slot while another change of
// the same source is under way copies that source's block again once no
// change is under way; indexes held in it that were not paired with their
// cells before become invalid. So do those below a parent whose rows or
// columns a source inserts, or whose columns it removes, when a client moves,
// sorts or resets another source from that announcement: the rows under that
// parent are copied again. The copy's cells may be edited or given extra roles
// without touching the sources, until the source cell changes in those roles
// or names none, or its row is copied again; SetSourceData writes through. Its
// rows under the root index are the sources': a client that removes, sorts or
// clears them leaves the copy out of step until it takes the sources out
// (once the root index's own row went, the copy follows nothing more). The
// sources are not owned. A client deleting the copy from a slot on one of its
// own signals uses deleteLater(), as with Qt's models.
class LUMORA_EXPORT CombinationModel : public StandardItemModel
{
    Q_OBJECT
public:
    explicit CombinationModel(QObject* parent = nullptr);
    ~CombinationModel() override;

    bool AddModel(QStandardItemModel* model);
    // Copies the model's tree at its place among the sources. False for a
    // null or repeated model, a position past the end, or (for the first
    // source) a root index that already has children.
    bool InsertModel(unsigned int position, QStandardItemModel* model);
    // Takes the model's rows out of the copy; false when it is no source.
    bool RemoveModel(QStandardItemModel* model);
    void RemoveAllModels();
    // The top-level rows of the sources before `model` (of all, when it is no source).
    int GetModelBeginRow(const QAbstractItemModel* model) const;
    // Set before the first source is added; nothing is moved. Refused while
    // the copy holds sources' rows: from a slot on the copy's own signals, the
    // rows of sources taken out go once the change under way has ended.
    void SetRootIndex(const QModelIndex& index);
    QModelIndex RootIndex() const;
    // Writes to the source of `index` (through a chain of copying models to
    // the first real source); to the copy only when it has no source.
    bool SetSourceData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole);
    QStandardItemModel* GetSourceModel(const QModelIndex& index) const;
    QStandardItemModel* GetModel(const QModelIndex& index) const;
    QStandardItemModel* GetModel(int position) const;
    void GetAllModels(QVector<QStandardItemModel*>& models) const;
    bool IsExitSourceModel(const QAbstractItemModel* model) const;
    QModelIndex MapToSource(const QModelIndex& index) const;
    QModelIndex MapFromSource(const QModelIndex& sourceIndex) const;

    // Sorting would break the copy's block order: it does nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void SignalModelAboutToBeInserted(QStandardItemModel* pModel);
    void SignalModelInserted(QStandardItemModel* pModel);

private Q_SLOTS:
    void OnSourceRowsInserted(const QModelIndex& miParent, int iFirst, int iLast);
    void OnSourceRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast);
    void OnSourceDataChanged(
        const QModelIndex& miTopLeft, const QModelIndex& miBottomRight, const QVector<int>& iRoles = QVector<int>());
    void OnSourceRemoveKeyRole(const QModelIndex& miSource, int iRole);
    void OnDestroyed(QObject* pObject);
    void OnRowsInsertedThis(const QModelIndex& miCur, int iFirst, int iLast);
    void OnRowsRemovedThis(const QModelIndex& miCur, int iFirst, int iLast);

private:
    friend class CombinationModelPrivate;
    QPersistentModelIndex m_rootIndex;
    const std::unique_ptr<CombinationModelPrivate> d;
};

} // namespace kivui

#endif // KIVUI_COMBINATIONMODEL_H
