#pragma once
// Establishments of the open taxpayer and their month settings (Sucursales and SucDetalles of
// the definitions database, alias "DefL"): availability, entry type and origin of each book.

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

// True when an establishment is defined; otherwise beeps and shows the missing head office.
bool HaySucursales();
QString NombreSucursal(int32_t sucursal);
QString DireccionSucursal(int32_t sucursal);
// An editable recordset of the establishment's Sucursales row.
bool AbrirSucursal(vt::db::Recordset& rs, int32_t sucursal);
// An editable recordset of the establishments available in the month (SucDetalles with the
// establishment's nlNumItem, sCodSuc, sNomSuc and sDireccion).
bool AbrirSucursalesMes(vt::db::Recordset& rs, int16_t mes);
// Forms some callers use with the book in work; the establishments do not depend on it.
inline bool AbrirSucursal(vt::db::Recordset& rs, int32_t sucursal, int16_t /*libro*/)
{
    return AbrirSucursal(rs, sucursal);
}
inline bool AbrirSucursalesMes(vt::db::Recordset& rs, int16_t mes, int16_t /*libro*/)
{
    return AbrirSucursalesMes(rs, mes);
}
// Entry type of the book (0 detailed, 1 totalized), read on a connection of its own ("DefNol").
int16_t TipoIngresoLibro(int32_t sucursal, int16_t mes, int16_t libro);
// Origin code of the book; -1 when the establishment is not available that month.
int16_t OrigenLibroSucursal(int32_t sucursal, int16_t mes, int16_t libro);
// 1 when the book is kept elsewhere (any origin but this program's), else 0.
int16_t LibroDeOtroOrigen(int32_t sucursal, int16_t mes, int16_t libro);
// Whether an available establishment keeps the book (1 to 3, or 4 all sales books) from an
// outside origin that month.
bool HayOrigenExternoMes(int16_t mes, int16_t libro);
