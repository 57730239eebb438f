/*
 * Runs FcInit on a helper thread from construction; destruction joins it.
 */
#include "Services/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace kiv {

FontConfigWarmUp::FontConfigWarmUp()
{
    m_thread = std::thread([] { FcInit(); });
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace kiv
