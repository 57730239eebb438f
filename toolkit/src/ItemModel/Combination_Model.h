#ifndef KIVUI_COMBINATION_MODEL_H
#define KIVUI_COMBINATION_MODEL_H

#include "Core/LumoraGlobal.h"
#include "ItemModel/ModelKeyMapping.h"

#include <QAbstractItemModel>
#include <QVector>

#include <memory>

namespace kivui {

class Combination_ModelPrivate;

// A proxy that shows several source models, in order, as one model without
// copying: the top-level rows of the first source, then those of the second,
// each with its own children (under column 0). When the root model has a
// top-level row, that one row stands above all sources and they hang under
// it. Column count and header data come from the root model, for every
// parent; a proxy cell shows the source cell of the same column, or nothing
// past the source's columns. Each request goes to the source that owns the
// row, after the key mapping. Changes of the sources and of the root model
// are followed and re-announced with proxy indexes.
// A change a client makes from a slot while another change is under way (on
// a source's signal, or on the proxy's own "about to" signals) is a limit,
// as it is for Qt's proxies: the proxy does not announce it step by step but
// resets once every change under way has ended; sources added, taken out or
// deleted meanwhile join or leave with that reset. An index made while a
// source's layout change is under way becomes invalid at its end when it
// stands on that source's rows, as a sorting proxy's does; a source that
// announces rows or columns it does not hold warns and is shown by a reset.
// The proxy owns neither its sources nor a root model set on it. A client deleting the proxy from a slot on one of
// its own signals uses deleteLater(), as with Qt's models.
class LUMORA_EXPORT Combination_Model : public QAbstractItemModel, public ModelKeyMapping
{
    Q_OBJECT
public:
    explicit Combination_Model(QObject* parent = nullptr);
    ~Combination_Model() override;

    // Adds or removes columns of the root model to reach `count`; a count past
    // the bound of the toolkit's models is refused.
    void SetColumnCount(int count);
    // Taken only right after construction, before anything needed the
    // proxy's own root model; later calls (and those from a slot on the reset
    // it makes) are ignored, and a model that shows the proxy is refused. Not
    // owned.
    void SetRootModel(QAbstractItemModel* model);
    // The root model set, or the proxy's own (made on first need).
    QAbstractItemModel* GetRootModel() const;
    void ConnectRoot(QAbstractItemModel* model) const;

    bool AddModel(QAbstractItemModel* model);
    // False for a bad position, a null or repeated model (one still leaving
    // included: its rows are being removed, or wait for a reset), a proxy without
    // columns, the proxy itself or a model that shows the proxy (a cycle),
    // or rows past the proxy's bound.
    bool InsertModel(int position, QAbstractItemModel* model);
    // The model is not deleted.
    bool RemoveModel(QAbstractItemModel* model);
    // Removes the model and deletes it.
    bool DeleteModel(QAbstractItemModel* model);
    void RemoveAllModels();
    void DeleteAllModels();

    QAbstractItemModel* GetModel(int position) const;
    int GetModelCount() const;
    void GetAllModels(QVector<QAbstractItemModel*>& models) const;
    // The source holding the proxy index's row; for the root row, the source
    // of the first row under it. Null when there is none and for foreign indexes.
    QAbstractItemModel* GetModelByProxyIndex(const QModelIndex& proxyIndex) const;
    QModelIndex MapToSource(const QModelIndex& proxyIndex) const;
    QModelIndex MapFromSource(const QModelIndex& sourceIndex) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Written to the root model and, when it accepts, to every source.
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    // Columns belong to the root model: forwarded there, announced through it.
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private Q_SLOTS:
    void OnSourceDataChanged(
        const QModelIndex& miSourceTopLeft, const QModelIndex& miSourceBottomRight, const QVector<int>& roles);
    void OnSourceAboutToBeReset();
    void OnSourceReset();
    void OnSourceModelDestroyed(QObject* pObject);
    void OnSourceLayoutAboutToBeChanged(
        const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
    void OnSourceLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
    void OnSourceRowsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceRowsInserted(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceRowsRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceColumnsAboutToBeInserted(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceColumnsInserted(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceColumnsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceColumnsRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnSourceRowsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
        const QModelIndex& miDestinationParent, int iDestinationRow);
    void OnSourceRowsMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
        const QModelIndex& miDestinationParent, int iDestinationRow);
    void OnSourceColumnsAboutToBeMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
        const QModelIndex& miDestinationParent, int iDestinationColumn);
    void OnSourceColumnsMoved(const QModelIndex& miSourceParent, int iStart, int iEnd,
        const QModelIndex& miDestinationParent, int iDestinationColumn);
    // Drops every source and mapping; announced as a reset, once any change
    // under way has ended.
    void OnClearMapping();
    void OnRootDataChanged(const QModelIndex& miSourceTopLeft, const QModelIndex& miSourceBottomRight);
    void OnRootHeaderDataChanged(Qt::Orientation enumOrientation, int iStart, int iEnd);
    void OnRootRowsInserted(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnRootRowsAboutToBeRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnRootModelDestroyed(QObject* pObject);
    void OnRootColumnsInserted(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnRootColumnsRemoved(const QModelIndex& miSourceParent, int iStart, int iEnd);
    void OnRootReset();
    void OnRootLayoutChanged();

private:
    friend class Combination_ModelPrivate;
    const std::unique_ptr<Combination_ModelPrivate> d;
};

} // namespace kivui

#endif // KIVUI_COMBINATION_MODEL_H
