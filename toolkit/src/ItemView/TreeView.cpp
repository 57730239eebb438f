#include "ItemView/TreeView.h"

#include "ItemView/CheckStateCache_p.h"

#include <QScopedValueRollback>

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
    // A state the user or the client set goes down to the descendants, then up.
    const bool stateChanged = roles.isEmpty() || roles.contains(Qt::CheckStateRole);
    if (stateChanged && !m_bWritingStates)
        UpdateChildCheckState(miTopLeft);
    AbstractItemView::dataChanged(miTopLeft, miBottomRight, roles);
}

void TreeView::UpdateChildCheckState(const QModelIndex& index)
{
    if (!propagates(index))
        return;
    const QScopedValueRollback<bool> writing(m_bWritingStates, true);
    pushDown(index);
    followChildrenUpwards(index.parent());
}

void TreeView::pushDown(const QModelIndex& index)
{
    const unsigned state = CheckStateCache::StateOf(index);
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    QAbstractItemModel* tree = model();
    const int rows = tree->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = tree->index(row, 0, index);
        if (tree->setData(child, state, Qt::CheckStateRole))
            pushDown(child);
    }
    // A child that kept another state (refused, or a subtree that did) shows in the parent.
    followChildren(index);
}

// Gives `index` the state its children make; false when that changed nothing.
bool TreeView::followChildren(const QModelIndex& index)
{
    if (!propagates(index))
        return false;
    const CheckStateCache::Counts counts = m_childStates->GetCounts(index);
    const unsigned current = CheckStateCache::StateOf(index);
    // A row left without children keeps a state it was given; a partial
    // state only ever came from children.
    Qt::CheckState state = Qt::Unchecked;
    if (counts.rows > 0)
        state = CheckStateCache::StateFromChildren(counts);
    else if (current != Qt::PartiallyChecked)
        return false;
    if (unsigned(state) == current)
        return false;
    model()->setData(index, state, Qt::CheckStateRole);
    return true;
}

void TreeView::followChildrenUpwards(const QModelIndex& index)
{
    QModelIndex parent = index;
    while (parent.isValid() && followChildren(parent))
        parent = parent.parent();
}

void TreeView::OnUpdateCheckState(const QModelIndex& miIndex)
{
    const QScopedValueRollback<bool> writing(m_bWritingStates, true);
    followChildrenUpwards(miIndex);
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
