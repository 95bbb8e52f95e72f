#pragma once
// What the Mirenda library exports, when the shared library is built.

#include <QtGlobal>

#ifdef VT_MIRENDA_BUILD_SHARED
#define MIRENDA_EXPORT Q_DECL_EXPORT
#else
#define MIRENDA_EXPORT
#endif
