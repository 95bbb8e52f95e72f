#pragma once
// The purchases loader of the injection: one month of purchase documents prepared by the import
// assistant enters the purchases book through the purchase document entity.

#include "platform/db/DbError.h"

#include <cstdint>

namespace vt::db {
class Database;
class Recordset;
} // namespace vt::db

// 0, 1614, 22 or the mark of the last rejected record (709, 711, 713, 714); a run error (a
// missing column, a value of the wrong kind, a failed write) fills err. modo is not read.
int16_t CargaComprasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                               vt::db::Error& err);
