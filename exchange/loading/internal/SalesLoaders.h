#pragma once
// The sales loaders of the injection: national invoices and notes, dispatch guides, export
// documents, receipts and receipt returns prepared by the import assistant enter the sales book
// through its document entities. Every one answers 0, 1614, 22 or the mark of the last rejected
// record; a run error (a Null where a value is required, a value of the wrong kind, a failed
// duplicate check) fills err. modo is not read.

#include "platform/db/DbError.h"

#include <cstdint>

namespace vt::db {
class Database;
class Recordset;
} // namespace vt::db

// Rejections 709, 711 (also a record whose own day, month and year make no date), 713, 715.
int16_t CargaVentasNacionalesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                        vt::db::Error& err);
// Rejections 709, 711, 713, 715.
int16_t CargaGuiasDespachoImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                     vt::db::Error& err);
// Rejections 711, 713, 714, 716.
int16_t CargaVentasExportacionImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                         vt::db::Error& err);
// Rejection 718 (a refused add).
int16_t CargaBoletasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                               vt::db::Error& err);
// Rejection 717 (a refused add).
int16_t CargaDevolucionesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                    vt::db::Error& err);
