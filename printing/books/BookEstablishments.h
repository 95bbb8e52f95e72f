#pragma once
// The establishments a book print goes over and the order its document kinds print in: the
// establishments of the month ("Todas") or the one chosen, the number of an establishment row, and
// the print order of the purchases or sales document kinds.

#include <cstdint>

namespace vt::db {
class Recordset;
}

// Registers the print order of the purchases (2) or sales (3) document kinds.
void CargaTiposDocImpresion(int16_t libro);
// The establishments to print: those active in the month for `sucursal` 0 ("Todas"), else that one.
bool AbreSucursalesImpresion(int16_t libro, int16_t mes, vt::db::Recordset& rs, int32_t sucursal);

namespace vt::printing {

// The establishment number of a row of AbrirSucursalesMes (nlNumItemSuc) or of Sucursales.
int32_t establishmentNumber(const vt::db::Recordset& rs);

} // namespace vt::printing
