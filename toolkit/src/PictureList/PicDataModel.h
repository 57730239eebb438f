#ifndef KIVUI_PICDATAMODEL_H
#define KIVUI_PICDATAMODEL_H

#include "Core/LumoraGlobal.h"

#include <QMap>

namespace kivui {

class DataItem;

// Data records of pictures by serial number, ordered by serial number. The
// model points to the records and never deletes them: they belong to the
// client that keeps the model, the records a picture list adds for its
// pictures included.
class LUMORA_EXPORT PicDataModel
{
public:
    PicDataModel();
    ~PicDataModel();

    // Stores `pNewItem` under `lsh`, replacing an earlier pointer without
    // deleting it. `pNewItem` must not be null.
    void AddItem(unsigned int lsh, DataItem* pNewItem);
    void ModifyItem(unsigned int lsh, DataItem* pNewItem);
    // The record under `lsh`, or null.
    DataItem* GetItem(unsigned int lsh) const;
    void DelItem(unsigned int lsh);
    int GetItemNum() const;
    void ClearAll();

private:
    QMap<unsigned int, DataItem*> m_mapItems;
};

} // namespace kivui

#endif // KIVUI_PICDATAMODEL_H
