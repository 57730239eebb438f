#ifndef STOVIX_PROCESSTIMEOUT_H
#define STOVIX_PROCESSTIMEOUT_H

// How long a test waits for work outside its own event loop (another process:
// a sanitizer build of the program, Xvfb, pdftotext; a web page's scripts)
// before it calls it hung. Such work takes seconds on a quiet machine and many
// times that on a loaded two-core one, so only a hang may run out of it.
// Include it with #include "TestSupport/ProcessTimeout.h".

namespace TestSupport {

constexpr int ProcessTimeout = 120000; // milliseconds

} // namespace TestSupport

#endif // STOVIX_PROCESSTIMEOUT_H
