#pragma once
// Sales listings for printing and for the export VAT refund statement.

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

// The month's export invoices (type 0, not void) as emb, Fecha1, Tipo, usFob, nbTipoDoc, Fob,
// decL, Fecha2. Returns false with the rows open; true when the query failed, with its number
// and text.
bool ExportacionesMesDeclaracion(vt::db::Recordset& rs, int16_t mes, double& numErr, QString& desErr);
// Names in gColumnasTotalesVta the total columns the national sales book of the month needs
// (sums above 0 of the documents stored, not void), "*" in the other entries up to 7; returns
// how many (0 to 8), or 3 when the query failed (the error shown). Establishment 0 is every one.
int16_t ColumnasTotalesVtaNac(int16_t mes, int32_t sucursal);
