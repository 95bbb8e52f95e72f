#pragma once
// The supporting listings of the taxpayer's master data printed directly: the credit and charge
// accounts with the month's amounts, the other discounts of the remunerations, the export and
// import references and the persons of the register by role, as framed tables under a page
// header and the company block.

#include <QString>
#include <cstdint>
#include <optional>

namespace vt::db {
class Recordset;
}

// 0 credit accounts, 1 charge accounts, with their amounts of month `mes`; any other value prints
// nothing.
void ImprimeListadoCuentas(int16_t tipo, int16_t mes);
void ImprimeListadoOtrosDescuentos();
void ImprimeListadoReferencias();
// rol: bRemunerac, bProveedor, bCliente or bRetenciones.
void ImprimeListadoPersonas(const QString& rol, const QString& titulo);
void EncabezadoListado(const QString& titulo1, int16_t alineacion1, const QString& titulo2, int16_t alineacion2,
                       const QString& titulo3, int16_t alineacion3);
// The account's amount of month `mes`: libro 1 the purchases, other values the sales of
// origin 1 national invoices, 2 exports, 3 receipts. Credit notes subtract and voided documents
// are left out, as the books' own account sums do. Empty after a failed read, whose error was shown.
std::optional<double> MontoCuentaMes(int16_t libro, int32_t cuenta, int16_t origen, int16_t mes);
// True when the query failed (its error becomes the current one).
bool AbreReferenciasExp(vt::db::Recordset& rs);
bool AbrePersonasRol(vt::db::Recordset& rs, const QString& rol);
