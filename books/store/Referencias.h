#pragma once
// The export and import references register (ReferenciaExp of the books database, alias "Nol"):
// counterparts named without a RUT, with the user's number or a generated "F" + 15 digits.

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

// Registers or updates the reference of a document being saved (book 2 withholdings, 3
// purchases, any other export sales) and returns its key in `clave` (0 on failure, the text in
// gMensaje). With an empty number the reference is found by name or created with a generated
// number, which is returned in `numero`.
void RegistraReferenciaExp(int16_t libro, int32_t& clave, QString& numero, const QString& nombre,
                           const QString& direccion);
// Adds the reference or updates its name; its key in `clave` (0 when nothing was saved).
void GrabaReferenciaExp(const QString& numero, const QString& nombre, int32_t& clave);
// The next generated number, "F000000000000001" for the first.
QString SiguienteNumRefExp();
int32_t NumItemReferenciaExp(const QString& numero);
QString NombreReferenciaExp(int32_t clave);
QString DireccionReferenciaExp(int32_t clave);
// Whether a number is of the program's own, generated kind (it begins with "F"): such a number is never
// shown nor printed, so a user's number of that form is refused where it is typed.
bool EsNumRefGenerado(const QString& numero);
// The refusal of a typed number of the generated kind.
QString mensajeNumRefGenerado();
// The same test in SQL over a number column, for the prints that read it in their query.
QString sqlNumRefGenerado(const QString& columna);
// The number to show: empty for a generated one.
QString NumRefExpUsuario(int32_t clave);
bool HayReferenciasExp();
// Whether a document of the book (2, 3 or 4) points to the reference.
bool ReferenciaUsadaEnLibro(int32_t clave, int16_t libro);
// Points a loaded document ("CIM", "RET" or "VEX") at a reference.
bool AsignaReferenciaExp(const QString& libroPaquete, int32_t documento, int32_t referencia);
// Binds the references window's recordset to the register ordered by key.
bool EnlazaReferenciasExp(vt::db::Recordset& control);
