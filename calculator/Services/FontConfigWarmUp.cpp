#include "Services/FontConfigWarmUp.h"

#ifdef STOVIX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kiv {

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef STOVIX_HAVE_FONTCONFIG
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace kiv
