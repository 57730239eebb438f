#ifndef KIVUI_DATAITEM_H
#define KIVUI_DATAITEM_H

#include "Core/LumoraGlobal.h"
#include "Data/MultiPairData.h"

namespace kivui {

// The data record a picture list keeps beside each picture (key/value pairs
// of the client's choice); the toolkit puts no pairs into it.
class LUMORA_EXPORT DataItem : public MultiPairData
{
public:
    DataItem();
    ~DataItem() override;
};

} // namespace kivui

#endif // KIVUI_DATAITEM_H
