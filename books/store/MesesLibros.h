#pragma once
// Month counts and deletion per book, the "UltimoDia" value of a book, the layout version of a
// definitions database and the small services of the old credit-account dialogs.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace vt::db {
class Database;
class Recordset;
} // namespace vt::db

// Documents of the book (0 all, 1, 2, 3, 40, 41, 43 receipts with their returns) in the
// establishment's month, as each book counts them (books/store/BookMonths.h); a book not
// registered counts as a failed count.
double TotalMesLibros(int32_t sucursal, int16_t mes, int16_t libro);
// TotalMesLibros that tells a failed count (shown by the book's routine) from none: false when any
// count failed, the total then holding what the others counted.
bool ContarMesLibros(int32_t sucursal, int16_t mes, int16_t libro, double& total);
// Deletes the month's documents of the book (0 all); false as soon as one deletion fails (the
// remaining ones are not run, so a caller's transaction can be rolled back whole); false too for
// a book not registered.
bool BorraMesLibros(int32_t sucursal, int16_t mes, int16_t libro);
// Writes the book's "UltimoDia" for the session's month and establishment; true on failure.
bool GrabaUltimoDia(int16_t libro, int16_t dia);
void BorraUltimoDia(int16_t libro);
// The layout version of an open definitions database (0 without a "Version" row). False when
// it could not be read (the failure in gNumErrDef / gDesErrDef).
bool VersionDefinicion(vt::db::Database& db, int16_t& version);
int16_t OpcionDatoImpresion();

// Credit-account helpers of the old sales dialogs.
// The sum of a field over an editable recordset's rows; the caller's position is kept.
double SumaCampoRecordset(vt::db::Recordset& rs, int16_t campo);
void NombreCuentaAbono(QString& nombre, int32_t clave);
void NumeroCuentaAbono(QString& numero, int32_t clave);
bool ValidaDetalleCtaNac(const QVariant& sinUso);
bool ValidaDetalleCtaExp(const QVariant& sinUso);
