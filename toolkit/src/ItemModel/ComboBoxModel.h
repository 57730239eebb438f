#ifndef KIVUI_COMBOBOXMODEL_H
#define KIVUI_COMBOBOXMODEL_H

#include "Core/LumoraGlobal.h"
#include "ItemModel/Combination_Model.h"

namespace kivui {

// A one-column Combination_Model whose first row is "All" (role 136 = 0), so
// a combo box built on it offers "All" before the rows of the models added.
class LUMORA_EXPORT ComboBoxModel : public Combination_Model
{
    Q_OBJECT
public:
    explicit ComboBoxModel(QObject* parent = nullptr);

    bool AddComboBoxModel(QAbstractItemModel* model);
};

} // namespace kivui

#endif // KIVUI_COMBOBOXMODEL_H
