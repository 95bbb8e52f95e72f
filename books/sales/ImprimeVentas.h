#pragma once
// What the printed sales book reads from the books: the month sums that decide which amount
// columns a section prints, the document counts of the page count, and the rows of each section
// in print order (national 31, export 32, receipts 33, returns 34), each a single statement whose
// result stays readable while it is printed.

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

// One row of month sums of the establishment; a column empty in every row reads 0. Returns are
// summed without the voided ones. False, after the error box, when the sums cannot be read.
bool SumarVtaNacMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool SumarVtaBolMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool SumarVtaDevMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);

// Documents of the month (voided ones too; national ones in state 2); sucursal 0 counts every
// establishment. False, after the error box, leaving the count as it was.
bool ContarVtaNacMes(double& cuenta, int16_t mes, int32_t sucursal);
bool ContarVtaExpMes(double& cuenta, int16_t mes, int32_t sucursal);
bool ContarVtaBolMes(double& cuenta, int16_t mes, int32_t sucursal);
bool ContarVtaDevMes(double& cuenta, int16_t mes, int32_t sucursal);
// The count of section 31 to 34; false for any other section.
bool ContarVtaSeccionMes(int16_t seccion, double& cuenta, int16_t mes, int32_t sucursal);

// The rows of a section in print order. tipoLayout above 1 opens rs2 on the same rows (the second
// part of a two-part layout). Voided documents print "NULA" (national, export) and zero amounts; a
// document kind without a print-order row prints after the registered ones under its own name.
// False, after the error box, with rs closed.
bool ArmarImpVentaNacDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2);
bool ArmarImpVentaNacTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                                vt::db::Recordset& rs2);
bool ArmarImpVentaExpDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool ArmarImpVentaExpTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool ArmarImpVentaBolDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2);
bool ArmarImpVentaBolTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                                vt::db::Recordset& rs2);
bool ArmarImpVentaDevDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2);
bool ArmarImpVentaDevTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                                vt::db::Recordset& rs2);
