#ifndef KIVUI_TABLEVIEW_H
#define KIVUI_TABLEVIEW_H

#include "ItemView/AbstractItemView.h"

namespace kivui {

// The toolkit's table: a flat AbstractItemView (no indentation, no root
// decoration, no expanding on double click) with grid lines, on which a
// single left press opens the editor of a cell whose role 31 carries
// Qt::ItemIsEditable.
class LUMORA_EXPORT TableView : public AbstractItemView
{
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    // The override below would hide the public edit(const QModelIndex&).
    using AbstractItemView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

} // namespace kivui

#endif // KIVUI_TABLEVIEW_H
