/*
 * Defaulted constructor and destructor; MultiPairData holds the pairs.
 */
#include "PictureList/DataItem.h"

namespace kivui {

DataItem::DataItem() = default;

DataItem::~DataItem() = default;

} // namespace kivui
