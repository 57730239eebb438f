#ifndef KIV_FONTCONFIGWARMUP_H
#define KIV_FONTCONFIGWARMUP_H

#include <thread>

namespace kiv {

// Loads the system's font configuration on a helper thread while the start-up
// goes on. The configuration (every configuration file parsed, every font
// cache mapped) is the first thing Qt needs to measure or draw a text; loaded
// on the GUI thread it held up the first dialog for several milliseconds.
//
// The helper touches nothing of Qt: fontconfig keeps one configuration per
// process and builds it once, whichever thread asks first; when the GUI thread
// asks before the helper is through, it builds its own and keeps whichever
// was finished first. Where Qt does not use fontconfig the helper does nothing.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    // Waits for the helper.
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace kiv

#endif // KIV_FONTCONFIGWARMUP_H
