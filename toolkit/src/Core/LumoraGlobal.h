#ifndef KIVUI_LUMORAGLOBAL_H
#define KIVUI_LUMORAGLOBAL_H

#include <QtCore/qglobal.h>

// Every exported class and free function of libLumora carries this macro;
// the library is built with hidden visibility.
#if defined(LUMORA_LIBRARY)
#define LUMORA_EXPORT Q_DECL_EXPORT
#else
#define LUMORA_EXPORT Q_DECL_IMPORT
#endif

// The library's internal helpers that its own tests and benchmarks call
// carry LUMORA_AUTOTEST_EXPORT instead, in private headers (<Name>_p.h) that
// no public header includes. It exports them only from a library built for
// the tests: toolkit/CMakeLists.txt defines LUMORA_AUTOTEST when the build
// has the tests or the benchmarks on (LUMORA_BUILD_TESTS,
// LUMORA_BUILD_BENCHMARKS). The library that programs run and that
// scripts/run-stovix.sh builds has both off and exports none of them, so no
// client can come to rely on one.
#if defined(LUMORA_AUTOTEST)
#define LUMORA_AUTOTEST_EXPORT LUMORA_EXPORT
#else
#define LUMORA_AUTOTEST_EXPORT
#endif

#endif // KIVUI_LUMORAGLOBAL_H
