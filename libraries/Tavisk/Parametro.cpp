#include "libraries/Tavisk/Parametro.h"

#include "admin/Parametro.h"

namespace Tavisk {

bool Parametro::Traer()
{
    ::Parametro p;
    p.ID_PAR = ID_PAR;
    if (!p.Traer())
        return false;
    ID_PAR = p.ID_PAR;
    ID_TPA = p.ID_TPA;
    PAR_ANIO = p.PAR_ANIO;
    PAR_MES = p.PAR_MES;
    PAR_Valor = p.PAR_Valor;
    PAR_REAL = p.PAR_REAL;
    return true;
}

} // namespace Tavisk
