/*
 * A non-editable LocationComboBox that is not in own-list mode, with a header-less
 * single-selection TreeView under a visible search box as its pop-up. The tree's current index is
 * the real choice; the box's item list holds only that node's text, kept up by showText. A press
 * in the tree closes the pop-up and shows the text; current-index changes reported by the tree's
 * selection model update the text and are re-emitted, so SetModel must run for them to arrive.
 */
#include "ComboBox/MultilevelComboBox.h"

#include "ComboBox/FilterViewContainer.h"
#include "ItemView/TreeView.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace kivui {

MultilevelComboBox::MultilevelComboBox(QWidget* parent)
    : LocationComboBox(parent, false)
{
    setEditable(false);
    auto* view = new TreeView();
    view->header()->hide();
    view->SetColumnResizeToContents(0);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A Qt::Popup window owned as a child of the box; since this box is not in own-list mode,
    // clicks are not connected and choosing goes through SignalPressed.
    auto* container = new FilterViewContainer(view, true, this, Qt::Popup);
    SetViewContainer(container);
    // A fixed height of 300 pixels; the width still comes from PopupWidth.
    SetViewSize(-1, 300);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(container, &FilterViewContainer::SignalPressed, this, &MultilevelComboBox::OnPressed);
    // A node opened in the shown pop-up may need more width.
    connect(view, &QTreeView::expanded, this, [this] {
        // Only a shown pop-up is re-laid out; a hidden one is measured when it next opens.
        if (ViewContainer() && ViewContainer()->isVisible())
            ShowCompletionList();
    });
}

MultilevelComboBox::~MultilevelComboBox() = default;

TreeView* MultilevelComboBox::tree() const
{
    return qobject_cast<TreeView*>(LocationView());
}

void MultilevelComboBox::SetModel(QAbstractItemModel* model)
{
    TreeView* view = tree();
    if (!view)
        return;
    // Disconnecting first means repeated calls never connect the same selection model twice; the
    // connection is then made on whatever selection model the view has after the new model is set.
    if (QItemSelectionModel* selection = view->selectionModel())
        disconnect(selection, &QItemSelectionModel::currentChanged, this, &MultilevelComboBox::OnCurrentSelChanged);
    SetLocationModel(model);
    // A null model leaves the tree empty and no selection model connected.
    if (!model)
        return;
    // The first top-level node is expanded so its children show on first open.
    view->expand(model->index(0, 0));
    connect(
        view->selectionModel(), &QItemSelectionModel::currentChanged, this, &MultilevelComboBox::OnCurrentSelChanged);
}

QModelIndex MultilevelComboBox::GetCurrentIndex() const
{
    TreeView* view = tree();
    return view ? view->currentIndex() : QModelIndex();
}

void MultilevelComboBox::SetCurrentIndex(const QModelIndex& index)
{
    TreeView* view = tree();
    // An invalid index empties the box's items; the tree's current index is left as it was.
    if (!index.isValid()) {
        clear();
        return;
    }
    if (!view)
        return;
    // Setting the same current index would report no change, so the text is shown directly;
    // otherwise the change reaches OnCurrentSelChanged, which shows it.
    if (index == view->currentIndex())
        showText(index.data(Qt::DisplayRole).toString());
    else
        view->setCurrentIndex(index);
}

void MultilevelComboBox::showText(const QString& text)
{
    // The same text is left alone, since clearing and re-adding would make QComboBox report a
    // change of its current item.
    if (currentText() == text)
        return;
    clear();
    addItem(text);
}

void MultilevelComboBox::OnPressed(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The pop-up closes before the text changes and the press is passed on.
    hidePopup();
    showText(index.data(Qt::DisplayRole).toString());
    emit SignalPressed(index);
}

void MultilevelComboBox::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& /*bottomRight*/)
{
    // Only a change whose top-left index is the current node renames item 0, which showText left
    // as that node's text.
    if (topLeft != GetCurrentIndex())
        return;
    const QString text = topLeft.data(Qt::DisplayRole).toString();
    if (text != currentText())
        setItemText(0, text);
}

void MultilevelComboBox::OnCurrentSelChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // An invalid current node empties the box; both signals go out after the text is updated, so
    // listeners read the new currentText.
    if (current.isValid())
        showText(current.data(Qt::DisplayRole).toString());
    else
        clear();
    emit SignalCurrentChanged(current, previous);
    emit SignalCurrentIndexChanged(current);
}

} // namespace kivui
