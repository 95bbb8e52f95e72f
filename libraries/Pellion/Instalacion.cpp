// Where the installation lies and how its INI files are read, for the controls' hosts.

#include "libraries/Pellion/Instalacion.h"

#include "admin/AdminDb.h"
#include "admin/SessionStart.h"

namespace Pellion {

QString RutaInstalacion() { return vt::admin::installationRootValue(); }

QString LeeIni(const QString& archivo, const QString& seccion, const QString& clave)
{
    return ::LeeIni(archivo, seccion, clave).toString();
}

} // namespace Pellion
