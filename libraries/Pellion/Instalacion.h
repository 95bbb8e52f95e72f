#pragma once
// Where the installation lies and how its INI files are read, for the controls' hosts.

#include "libraries/Pellion/PellionGlobal.h"

#include <QString>

namespace Pellion {

// The installation root as the locator INI (Tolvane.ini, section "Key", key "Key1") names it, at
// most 99 characters, as written there; empty when it names none.
PELLION_EXPORT QString RutaInstalacion();
// The value of the key in the section of the INI file, at most 99 characters; empty when missing.
PELLION_EXPORT QString LeeIni(const QString& archivo, const QString& seccion, const QString& clave);

} // namespace Pellion
