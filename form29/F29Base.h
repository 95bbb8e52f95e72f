#pragma once
// The Form 29 database and PPM work database of the open period (their state is in
// session/F29State.h), the page field the calculator pastes into and the figures a PPM window
// hands to its detail view.

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "session/F29State.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace vt::db {
class AliasManager;
class Database;
class Recordset;
struct Error;
} // namespace vt::db

// The amount field of a Form 29 page that last took the focus, into which the calculator pastes
// its result; cleared while a code dialog or a PPM window is open.
extern QPointer<QObject> gCajaNumeroActiva;

// The eight figures a PPM window hands to the detail view.
struct DetalleTasaPPM {
    double PPMActualizado = 0;
    double Base = 0;
    double TasaPromedio = 0;
    double Impuesto = 0;
    double Contribuciones = 0;
    double VariacionPorcentual = 0;
    double Factor = 0;
    double TasaSugerida = 0;
};
extern DetalleTasaPPM gDetalleTasaPPM;

namespace vt::f29 {

inline constexpr const char* kPpmAlias = "PPMMIN";

vt::db::AliasManager& f29AliasManager();
vt::db::AliasManager& ppmAliasManager();
// The database object of gAliasF29 (a closed one, failing every call, when not open).
vt::db::Database& f29Database();
vt::db::Database& ppmDatabase();

// "00" + n, last two characters: 3 -> "03".
QString twoDigitMonth(int mes);
// The working month as two digits.
QString workingMonthTwoDigits();
// Last two digits of a year: 2021 -> "21".
QString twoDigitYear(int anio);

// The open month as the marks that follow it name it: its Form 29 file and its period.
QString openMonthKey();

// Form 29 database of a year in the open taxpayer's folder (prefix + yy + ".mdb"), the existing file
// when one of that name exists in any letter case.
QString f29DatabasePath(int anio, const QString& extension = QStringLiteral(".mdb"));

// Runs `write` (writes of the month record and other rows of the Form 29 database) in one
// transaction; when it or the commit fails the month record is read again, so it shows what is
// stored, and false comes back with err.
template <typename Write>
bool writeInTransaction(vt::db::Error& err, Write write)
{
    err.clear();
    {
        vt::db::Transaction tx(f29Database(), err);
        if (err.ok() && write() && tx.commit(err))
            return true;
    }
    gRsF29.requery();
    return false;
}

// Shows a message of the Form 29 database services: OK button, no icon, program title.
void showF29Notice(const QString& texto);
// Shows the failure of a Form 29 database step: `texto` for a failure of its own; for another
// program's hold the file and that another program has it ("No se pudo grabar TOLF2021.mdb: otro
// programa lo tiene en uso."), and nothing while a work that tells its holds once runs
// (vt::books::HeldFilesToldByCaller). True when the failure was such a hold.
bool showF29Failure(const QString& texto, const vt::db::Error& err);

} // namespace vt::f29
