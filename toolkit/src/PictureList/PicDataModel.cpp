/*
 * Keeps record pointers in a map by serial number. Adding and modifying both insert, and removing
 * or clearing only drops pointers.
 */
#include "PictureList/PicDataModel.h"

#include "Core/LumoraLogging_p.h"

namespace kivui {

PicDataModel::PicDataModel() = default;

PicDataModel::~PicDataModel() = default;

void PicDataModel::AddItem(unsigned int lsh, DataItem* pNewItem)
{
    // A null record asserts in debug builds; otherwise it is logged and ignored, leaving any
    // earlier record in place.
    Q_ASSERT_X(nullptr != pNewItem, "AddItem", "NULL != pNewItem");
    if (!pNewItem) {
        qCWarning(lcPictures) << "PicDataModel::AddItem: null record for" << lsh;
        return;
    }
    // Replaces an existing entry for the same serial number.
    m_mapItems.insert(lsh, pNewItem);
}

void PicDataModel::ModifyItem(unsigned int lsh, DataItem* pNewItem)
{
    Q_ASSERT_X(nullptr != pNewItem, "ModifyItem", "NULL != pNewItem");
    if (!pNewItem) {
        qCWarning(lcPictures) << "PicDataModel::ModifyItem: null record for" << lsh;
        return;
    }
    m_mapItems.insert(lsh, pNewItem);
}

DataItem* PicDataModel::GetItem(unsigned int lsh) const
{
    // An unknown serial number gives null.
    return m_mapItems.value(lsh, nullptr);
}

void PicDataModel::DelItem(unsigned int lsh)
{
    m_mapItems.remove(lsh);
}

int PicDataModel::GetItemNum() const
{
    return m_mapItems.size();
}

void PicDataModel::ClearAll()
{
    m_mapItems.clear();
}

} // namespace kivui
