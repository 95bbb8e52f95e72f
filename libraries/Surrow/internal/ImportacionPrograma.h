#pragma once
// The program's import class under a name of its own. It must be bound before the library's class
// of the same name is declared, after which Importar::Surrow_DATOS names either.

#include "admin_import/ui/OverwriteQuestion.h"

namespace vt::surrow {
using ImportacionPrograma = Importar::Surrow_DATOS;
}
