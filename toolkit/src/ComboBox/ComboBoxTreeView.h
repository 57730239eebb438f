#ifndef KIVUI_COMBOBOXTREEVIEW_H
#define KIVUI_COMBOBOXTREEVIEW_H

#include "ItemView/TreeView.h"

namespace kivui {

// The tree shown in a location combo box's pop-up: no root decoration, no
// grid lines, no header.
class LUMORA_EXPORT ComboBoxTreeView : public TreeView
{
    Q_OBJECT

public:
    explicit ComboBoxTreeView(QWidget* parent = nullptr);
    ~ComboBoxTreeView() override;
};

} // namespace kivui

#endif // KIVUI_COMBOBOXTREEVIEW_H
