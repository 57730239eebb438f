/*
 * Builds a one-column combining model whose first source, a standard model owned as a QObject
 * child, holds a single read-only "All" row; models added later follow it.
 */
#include "ItemModel/ComboBoxModel.h"

#include "ItemModel/ItemDataRole.h"

#include <QStandardItemModel>

namespace kivui {

ComboBoxModel::ComboBoxModel(QObject* parent)
    : Combination_Model(parent)
{
    // Set before adding: InsertModel refuses a proxy without columns.
    SetColumnCount(1);
    auto* allModel = new QStandardItemModel(this);
    auto* all = new QStandardItem(tr("All"));
    all->setToolTip(all->text());
    all->setData(0, Role::AllRowValue);
    all->setEditable(false);
    allModel->appendRow(all);
    AddModel(allModel);
}

bool ComboBoxModel::AddComboBoxModel(QAbstractItemModel* model)
{
    return AddModel(model);
}

} // namespace kivui
