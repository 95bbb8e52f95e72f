#pragma once
// The services of the data loading that the injection of imported books calls: the taxpayer's
// folder, the establishment of a code, the month of a book cleared before a load, and the
// registration of persons and export/import references met in the loaded records. Every database
// call leaves its outcome in gNumErrImport / gDesErrImport (session/InjectionState.h); a failure
// the routine shows is a plain box of the number, a line break and the text.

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

// Deletes one month of one establishment from a book (44: the dispatch guides) with the detail
// rows of the book left without their document, in any month. Purchases from the working period
// 201103 on also lose the month's IEPD and L36COD544 rows of the Form 29 database (the open month
// record's fuel figures are cleared only when the month replaced is the working month). A book
// code without a table deletes nothing and succeeds. False with err filled when a statement
// fails; the caller reports it (nothing is shown here).
bool EliminaMesLibro(vt::db::Database& libros, int16_t libro, int16_t mes, int32_t sucursal, vt::db::Error& err);

// Adds or renames the person of mPersonas: the name as given, the address trimmed (an empty one
// keeps the stored address). A blank name writes nothing: true only when the person exists. False
// for a failed query (shown).
bool GrabaPersonaImportada(vt::db::Database& libros, const QString& rut, const QString& nombre,
                           const QString& direccion);

// Sets one of the fixed role columns (bRemunerac, bRetenciones, bProveedor, bCliente) of the
// person; a missing person is no error. False after showing a failed statement.
bool ActualizaCampoPersona(vt::db::Database& libros, const QString& rut, const QString& campo, int16_t valor);

// nlNumItem of the reference with that number (its name replaced by a non-blank one), added when
// missing and named; with an empty number a reference is added under the next generated key
// (SiguienteNumRefExp). -1 for a missing, unnamed reference or a failed query (shown).
int32_t ObtieneReferenciaImportada(vt::db::Database& libros, const QString& numero, const QString& nombre);

// The references master: the reference of that number added or renamed (also to an empty name)
// and, when given, its role column (bLibroCompra, bLibroVenta) set; its nlNumItem in `item`.
// 0, or 19 on a failure (nothing shown).
int16_t GrabaReferenciaImportada(vt::db::Database& libros, const QString& numero, const QString& nombre,
                                 const QString& campo, int32_t& item);

// Whether day, month and year (texts of digits) make a date of the calendar.
bool EsFechaValida(const QString& dia, const QString& mes, const QString& anio);

// The same as ActualizaCampoPersona for ReferenciaExp (bLibroCompra, bLibroVenta).
bool ActualizaCampoReferencia(vt::db::Database& libros, const QString& numero, const QString& campo, int16_t valor);
