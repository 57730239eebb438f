#ifndef NM_STOVIX_SCENCE_ITEM_H
#define NM_STOVIX_SCENCE_ITEM_H

#include <QString>

namespace NM_Stovix {

// One entry of a list shown as buttons or combo items: Type is the entry's data
// value (for a scene, its position in the engine's scene list), Name its text.
struct SCENCE_ITEM
{
    int Type = 0;
    QString Name;
    bool Checked = false; // declared for the record's layout; nothing sets or reads it
};

// The entry form's slots name the same record after what it lists there.
using StructDeviceType = SCENCE_ITEM;

} // namespace NM_Stovix

#endif // NM_STOVIX_SCENCE_ITEM_H
