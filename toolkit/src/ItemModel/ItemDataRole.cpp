#include "ItemModel/ItemDataRole.h"

namespace kivui {

void RegisterItemDataRoleMetaTypes()
{
    qRegisterMetaType<ItemDataRole>("kivui::ItemDataRole");
    qRegisterMetaType<QList<MultiPairData>>("QList<kivui::MultiPairData>");
}

} // namespace kivui

namespace {

// Views look the role type up by name before any model is made.
void registerAtLoad()
{
    kivui::RegisterItemDataRoleMetaTypes();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerAtLoad)
