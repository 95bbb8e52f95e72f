#pragma once
// Amount codes and activities enabled per establishment (DescVenta/ParamVenta,
// DescCompra/ParamCompra, DescActividad/ParamActividad of the definitions database, "DefL").

#include <cstdint>

namespace vt::db {
class Recordset;
}

// Whether a code of the group (10, 20, 40, 50, 60, 80 for sales; 10, 20, 40, 50, 60, 63 for
// purchases; any other number means every code) is enabled for the establishment.
bool HayMontoVentaHabilitado(int32_t sucursal, int16_t grupo);
bool HayMontoCompraHabilitado(int32_t sucursal, int16_t grupo);
// Every code of the establishment with its nHabilitado, enabled or not.
bool AbrirMontosVenta(vt::db::Recordset& rs, int32_t sucursal);
bool AbrirMontosCompra(vt::db::Recordset& rs, int32_t sucursal);
// Every activity of the establishment with its nHabilitado; no recordset after a failure.
void AbrirActividades(vt::db::Recordset& rs, int32_t sucursal);
int16_t CuentaActividadesHabilitadas(int32_t sucursal);
