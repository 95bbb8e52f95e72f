#pragma once
// What the Surrow library exports: its public classes, when the shared library is built.

#include <QtGlobal>

#ifdef VT_SURROW_BUILD_SHARED
#define SURROW_EXPORT Q_DECL_EXPORT
#else
#define SURROW_EXPORT
#endif
