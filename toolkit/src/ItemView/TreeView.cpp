#include "ItemView/TreeView.h"

#include "ItemView/CheckStateCache.h"

namespace kivui {

TreeView::TreeView(QWidget* parent)
    : AbstractItemView(parent)
    , m_childStates(new CheckStateCache(this))
{
    ShowGridLine(false);
}

TreeView::~TreeView() = default;

void TreeView::setModel(QAbstractItemModel* newModel)
{
    if (m_watchedModel) {
        disconnect(m_watchedModel, &QAbstractItemModel::rowsInserted, this, &TreeView::OnUpdateCheckState);
        disconnect(m_watchedModel, &QAbstractItemModel::rowsRemoved, this, &TreeView::OnUpdateCheckState);
    }
    // The tallies must see a structural change before the recomputation below does.
    m_childStates->SetModel(newModel);
    QTreeView::setModel(newModel);
    m_watchedModel = newModel;
    if (!newModel)
        return;
    connect(newModel, &QAbstractItemModel::rowsInserted, this, &TreeView::OnUpdateCheckState);
    connect(newModel, &QAbstractItemModel::rowsRemoved, this, &TreeView::OnUpdateCheckState);
}

void TreeView::SetAutoChangeCheckbox(bool bAuto)
{
    m_bAutoChangeCheckbox = bAuto;
}

bool TreeView::propagates(const QModelIndex& index) const
{
    return m_bAutoChangeCheckbox && model() && index.isValid() && index.data(Qt::CheckStateRole).isValid();
}

void TreeView::dataChanged(const QModelIndex& miTopLeft, const QModelIndex& miBottomRight, const QVector<int>& roles)
{
    if (miTopLeft.isValid() && miTopLeft.column() == 0)
        m_childStates->Refresh(miTopLeft.parent(), miTopLeft.row(), qMax(miTopLeft.row(), miBottomRight.row()));
    if (propagates(miTopLeft)) {
        UpdateChildCheckState(miTopLeft);
        updateParentCheckState(miTopLeft);
    }
    AbstractItemView::dataChanged(miTopLeft, miBottomRight, roles);
}

void TreeView::updateParentCheckState(const QModelIndex& index)
{
    const QModelIndex parent = index.parent();
    if (!parent.isValid())
        return;
    const unsigned state = CheckStateCache::StateOf(index);
    const unsigned parentState = CheckStateCache::StateOf(parent);
    const CheckStateCache::Counts counts = m_childStates->GetCounts(parent);
    int newState = -1;
    if (state == Qt::Unchecked && (parentState == Qt::PartiallyChecked || parentState == Qt::Checked))
        newState = counts.nonZero > 0 ? Qt::PartiallyChecked : Qt::Unchecked;
    else if (state == Qt::PartiallyChecked)
        newState = Qt::PartiallyChecked;
    else if (state == Qt::Checked && (parentState == Qt::Unchecked || parentState == Qt::PartiallyChecked))
        newState = CheckStateCache::StateFromChildren(counts);
    if (newState != -1)
        model()->setData(parent, newState, Qt::CheckStateRole);
}

void TreeView::UpdateChildCheckState(const QModelIndex& index)
{
    if (!propagates(index))
        return;
    const unsigned state = CheckStateCache::StateOf(index);
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    bool allWritten = true;
    QAbstractItemModel* tree = model();
    const int rows = tree->rowCount(index);
    for (int row = 0; row < rows; ++row)
        allWritten = tree->setData(tree->index(row, 0, index), state, Qt::CheckStateRole) && allWritten;
    if (!allWritten)
        OnUpdateCheckState(index);
}

void TreeView::OnUpdateCheckState(const QModelIndex& miIndex)
{
    if (!propagates(miIndex))
        return;
    const CheckStateCache::Counts counts = m_childStates->GetCounts(miIndex);
    model()->setData(miIndex, CheckStateCache::StateFromChildren(counts), Qt::CheckStateRole);
}

void TreeView::ExpandAll(const QModelIndex& index)
{
    if (model())
        expandRecursively(index);
}

void TreeView::CollapseAll(const QModelIndex& index)
{
    if (!model())
        return;
    // With a relayout pending, Qt's collapse only forgets the index instead of
    // laying the rows out again for each node.
    scheduleDelayedItemsLayout();
    collapseSubtree(index);
}

void TreeView::collapseSubtree(const QModelIndex& index)
{
    if (index.isValid())
        collapse(index);
    const int rows = model()->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model()->index(row, 0, index);
        if (model()->hasChildren(child))
            collapseSubtree(child);
    }
}

bool TreeView::GetExpandState(ExpandState& state, const QModelIndex& index) const
{
    if (!model() || !model()->hasChildren(index))
        return false;
    bool expandedThroughout = isExpanded(index);
    bool collapsedThroughout = !expandedThroughout;
    const int rows = model()->rowCount(index);
    for (int row = 0; row < rows && (expandedThroughout || collapsedThroughout); ++row) {
        const QModelIndex child = model()->index(row, 0, index);
        ExpandState childState;
        if (!GetExpandState(childState, child))
            continue;
        if (childState != Expanded)
            expandedThroughout = false;
        if (childState != Collapsed)
            collapsedThroughout = false;
    }
    state = collapsedThroughout ? Collapsed : (expandedThroughout ? Expanded : Mixed);
    return true;
}

} // namespace kivui
