#pragma once
// What the Tavisk library exports, when the shared library is built.

#include <QtGlobal>

#ifdef VT_TAVISK_BUILD_SHARED
#define TAVISK_EXPORT Q_DECL_EXPORT
#else
#define TAVISK_EXPORT
#endif
