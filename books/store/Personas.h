#pragma once
// The persons register (mPersonas of the books database, alias "Nol"; the previous year's
// register under "NolAntes").

#include "platform/db/DbError.h"

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
} // namespace vt::db

// Registers a counterpart with its role (1 employee, 2 withheld person, 3 supplier, 4 customer).
// True on failure (empty RUT or a database error, the text in gMensaje), false when registered.
bool GrabaPersona(const QString& rut, const QString& nombre, const QString& direccion, int16_t rol);

// Name and address in this year's register; empty when the RUT is not registered. A database
// failure also gives an empty text and leaves its number and text in gNumErrBD / gDesErrBD.
QString NombrePersona(const QString& rut);
QString DireccionPersona(const QString& rut);
// The same in the previous year's register; empty when that database cannot be opened.
QString NombrePersonaAnterior(const QString& rut);
QString DireccionPersonaAnterior(const QString& rut);

// Whether any person has the role flag set (bProveedor, bCliente, bRemunerac, bRetenciones).
bool HayPersonasRol(const QString& campoRol);

// Binds the persons window's recordset to the register in one of the window's orderings. False
// (the failure in gNumErrBD / gDesErrBD) when it could not be opened or the ordering is unknown.
bool EnlazaPersonas(vt::db::Recordset& control, const QString& orden);

// The statement that gives the highest generated key's last seven characters (column cRut).
QString SqlMaxRutGenerado();

namespace vt::books {
// The characters of a name the register's windows take, and every window that registers a
// counterpart's name with it, so that the register holds the name as typed.
inline constexpr int kPersonNameLength = 60;

// NombrePersona that tells a failed read apart from a RUT not registered: false with err (nothing
// shown) when the register could not be read; nombre empty when the RUT has no row.
bool personName(const QString& rut, QString& nombre, vt::db::Error& err);

// An entry dialog's look-ups of a person: the name (and address) of this year's register, else of
// the previous year's. A read that failed shows its box and is kept until a later name read
// succeeds: the field it would have filled shows nothing true, so the dialog's save must not write
// it over the stored person.
class EntryPersonReads {
public:
    // False (box shown, nombre untouched) when a register could not be read.
    bool name(const QString& rut, QString& nombre, bool anterior = true);
    bool address(const QString& rut, QString& direccion);
    // False, the failure's box shown again, while a failed read stands.
    bool saveable() const;

private:
    bool read(const char* columna, const QString& rut, QString& valor, bool anterior);
    vt::db::Error err_;
};
// The next generated key for a person without a RUT: "R" followed by seven digits, one above
// the highest generated key of the register ("R0000001" for the first). Empty on failure (the
// failure in gNumErrBD / gDesErrBD).
QString nextGeneratedRut();
} // namespace vt::books
