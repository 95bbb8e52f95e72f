#pragma once
// The remunerations and withholdings loaders of the injection: one month of employees or of
// withholding documents prepared by the import assistant enters its book through the book's entity.

#include "platform/db/DbError.h"

#include <cstdint>

namespace vt::db {
class Database;
class Recordset;
} // namespace vt::db

// 0, 1614, 22 or the mark of the last rejected record (709, 711, 723, 706). modo is not read.
int16_t CargaRemuneracionesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                      vt::db::Error& err);

// As above (710 a refused add). A record whose day does not make a date with its month and year
// is shown, marked 724 and ends the file with 724.
int16_t CargaRetencionesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                   vt::db::Error& err);
