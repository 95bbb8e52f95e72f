// Installs the remunerations book's routines in the routines table: the month's row count and deletion used
// across the books, and the Form 29 figures the feed and consolidation read.

#include "books/remunerations/RemRutinas.h"

#include "books/remunerations/RemListas.h"
#include "books/remunerations/RemTotales.h"
#include "session/Routines.h"

namespace vt::books {

void registerRemunerationsRoutines()
{
    auto& r = vt::session::routines();
    r.ContarRemun = [](double& cuenta, int16_t mes, int32_t sucursal) { return ContarRemun(cuenta, mes, sucursal); };
    r.EliminaMesRemuneraciones = [](int16_t mes, int32_t sucursal) { return EliminaMesRemuneraciones(mes, sucursal); };
    r.TotalesRemuneracionesF29 = [](int16_t filtro, int16_t mes, int32_t sucursal, TotalesRemF29& t) {
        TotalesRemuneracionesF29(filtro, mes, sucursal, t);
    };
}

} // namespace vt::books
