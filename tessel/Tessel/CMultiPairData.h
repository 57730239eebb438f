#ifndef TESSEL_CMULTIPAIRDATA_H
#define TESSEL_CMULTIPAIRDATA_H

#include "Data/MultiPairData.h"

namespace Tessel {

// The older toolkit's pair-data record is the toolkit's own.
using CMultiPairData = kivui::MultiPairData;

} // namespace Tessel

#endif // TESSEL_CMULTIPAIRDATA_H
