#pragma once
// The work table ImprimeCom of the printed purchases book: the month's documents in three blocks
// by date (the working month and later, the two months before, earlier), each in the print order
// of the document types, numbered in print order.

#include <QDate>
#include <cstdint>

namespace vt::db {
class Recordset;
}

namespace vt::books::purchases {
// First day of the month `meses` months before month/year.
QDate monthsBack(int16_t mes, int16_t anio, int meses);
} // namespace vt::books::purchases

// Rebuilds ImprimeCom and opens its rows by nCorrelativo; with tipoLayout > 1 a second result
// over the same rows. anio 0 takes the books session's year (and is written back). Every document
// is printed: a supplier missing from the registers prints without a name. False after a message.
bool ArmarImprimeComDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                              vt::db::Recordset& rs2, int16_t& anio);
bool ArmarImprimeComTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2, int16_t& anio);
