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

#endif // KIVUI_LUMORAGLOBAL_H
