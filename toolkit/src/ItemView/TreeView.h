#ifndef KIVUI_TREEVIEW_H
#define KIVUI_TREEVIEW_H

#include "ItemView/AbstractItemView.h"

#include <QPointer>

namespace kivui {

class CheckStateCache;

// The toolkit's tree view. It keeps check states (Qt::CheckStateRole of
// column 0) consistent through the tree. The states are the user's data: a
// row the user or the client checks or unchecks gives its state to all its
// descendants; a parent follows its children (checked when all are,
// unchecked when all are, partially checked otherwise), and inserted,
// removed or filtered rows only make their parents follow again, never
// writing into a child. It also opens and closes whole subtrees.
// Each change costs constant time per row it touches, whatever the number of
// siblings: the children's states are tallied once per parent and kept up to date.
class LUMORA_EXPORT TreeView : public AbstractItemView
{
    Q_OBJECT
public:
    enum ExpandState {
        Collapsed = 0, // collapsed throughout
        Mixed = 1,
        Expanded = 2 // expanded throughout
    };

    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    void setModel(QAbstractItemModel* model) override;
    // Switches the propagation of check states on or off (default on).
    void SetAutoChangeCheckbox(bool bAuto);
    // Gives the descendants (column 0) of `index` its state, when that is 0
    // or 2; a child that refuses it makes `index` follow its children again.
    void UpdateChildCheckState(const QModelIndex& index);
    // Expands `index` and every descendant; the invalid index opens the whole tree.
    void ExpandAll(const QModelIndex& index = QModelIndex());
    void CollapseAll(const QModelIndex& index = QModelIndex());
    // False, leaving `state` alone, without a model or when `index` has no children.
    bool GetExpandState(ExpandState& state, const QModelIndex& index) const;

protected slots:
    void dataChanged(const QModelIndex& miTopLeft, const QModelIndex& miBottomRight,
        const QVector<int>& roles = QVector<int>()) override;
    // Recomputes the state of `miIndex` from its children, when it has a
    // state and children, and then that of its ancestors.
    void OnUpdateCheckState(const QModelIndex& miIndex);

private:
    bool propagates(const QModelIndex& index) const;
    void pushDown(const QModelIndex& index);
    bool followChildren(const QModelIndex& index);
    void followChildrenUpwards(const QModelIndex& index);
    void collapseSubtree(const QModelIndex& index);

    bool m_bAutoChangeCheckbox = true;
    bool m_bWritingStates = false; // the view's own writes are not the user's changes
    QPointer<QAbstractItemModel> m_watchedModel;
    CheckStateCache* m_childStates; // child object
};

} // namespace kivui

#endif // KIVUI_TREEVIEW_H
