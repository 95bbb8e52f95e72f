#pragma once
// What the Pellion library exports: its public classes and functions, when the shared library is
// built; inside the program, where Pellion is a static library, nothing is marked.

#include <QtGlobal>

#ifdef VT_PELLION_BUILD_SHARED
#define PELLION_EXPORT Q_DECL_EXPORT
#else
#define PELLION_EXPORT
#endif
