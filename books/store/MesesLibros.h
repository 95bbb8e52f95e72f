#pragma once
// The "UltimoDia" value of a book, the layout version of a definitions database and the small
// services of the old credit-account dialogs (the month across the books is shell/BookMonths.h).

#include <QString>
#include <QVariant>
#include <cstdint>

namespace vt::db {
class Database;
class Recordset;
} // namespace vt::db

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
