#pragma once
// The services of the data loading that the injection of imported books calls: the taxpayer's
// folder, the establishment of a code, the month of a book cleared before a load, and the
// registration of persons and export/import references met in the loaded records.

#include "platform/db/DbError.h"

#include <QString>
#include <cstdint>

namespace vt::db {
class Database;
}

// The installation root followed by "RUTS/" and the taxpayer's folder name.
QString CarpetaContribuyente(const QString& rut);

// Item number of the establishment with that code that is active in the month and, for the books
// whose entry mode is tested (1, 2, 3, 40, 41, 43), keeps the book in detailed entry; -1 for an
// empty code, none found or a failed query (its text and number then shown).
int32_t BuscaSucursalImportacion(vt::db::Database& definiciones, int16_t libro, int16_t mes, const QString& codigo);

// Deletes one month of one establishment from a book with the detail rows left without their
// document. False with err filled when a statement fails or the book code is unknown.
bool EliminaMesLibro(vt::db::Database& libros, int16_t libro, int16_t mes, int32_t sucursal, vt::db::Error& err);

// Adds or renames the person of mPersonas. False for a new person without a name and for a failed
// query (shown).
bool GrabaPersonaImportada(vt::db::Database& libros, const QString& rut, const QString& nombre,
                           const QString& direccion);

// Sets one of the fixed role columns (bRemunerac, bRetenciones, bProveedor, bCliente) of the
// person; a missing person is no error. False after showing a failed statement.
bool ActualizaCampoPersona(vt::db::Database& libros, const QString& rut, const QString& campo, int16_t valor);

// nlNumItem of the reference with that number (its name replaced by a non-blank one), added when
// missing and named; with an empty number a reference is added under a generated key "F" + 15
// digits. -1 for a missing, unnamed reference or a failed query (shown).
int32_t ObtieneReferenciaImportada(vt::db::Database& libros, const QString& numero, const QString& nombre);

// The same as ActualizaCampoPersona for ReferenciaExp (bLibroCompra, bLibroVenta).
bool ActualizaCampoReferencia(vt::db::Database& libros, const QString& numero, const QString& campo, int16_t valor);

// True when day, month and year, zero-padded to two, two and four digits and joined with "/",
// form a calendar date.
bool EsFechaValida(const QString& dia, const QString& mes, const QString& anio);
