#pragma once
// One monthly economic parameter as the Tavisk library hands it out, read through the program's
// own class (admin/Parametro.h).

#include "libraries/Tavisk/TaviskGlobal.h"

#include <cstdint>

namespace Tavisk {

class TAVISK_EXPORT Parametro {
public:
    int32_t ID_PAR = 0; // 32-bit as the administration's keys
    int16_t ID_TPA = 0;
    int16_t PAR_ANIO = 0;
    int16_t PAR_MES = 0;
    double PAR_Valor = 0;
    int16_t PAR_REAL = 0;

    // Loads the parameter ID_PAR; false when there is none (a database error is shown).
    bool Traer();
    bool Guardar();
    // Writes the object's type, year and month: a new row when there is none, else every such row.
    bool GuardarXMesTipoAnio();
    bool Actualizar();
    bool Eliminar(int32_t ID_PAR);
};

} // namespace Tavisk
