/*
 * Builds the tree for a combo box's pop-up, with no root decoration, grid lines or header.
 */
#include "ComboBox/ComboBoxTreeView.h"

#include <QHeaderView>

namespace kivui {

ComboBoxTreeView::ComboBoxTreeView(QWidget* parent)
    : TreeView(parent)
{
    setRootIsDecorated(false);
    ShowGridLine(false);
    header()->hide();
}

ComboBoxTreeView::~ComboBoxTreeView() = default;

} // namespace kivui
