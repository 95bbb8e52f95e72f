#pragma once
// Opening a taxpayer's period, the part that needs no window: the caption texts, the books
// session and its databases, the driver that brings the Form 29 and books databases up to date
// and opens the month record, the reading of an opening error, the repair of the Form 29
// database and the release of everything a period holds.

#include "platform/db/DbError.h"

#include <QString>
#include <cstdint>

// Fills gSesionLibros and the period's tax values; true when it failed (message shown).
bool vtlInitVarNOL();
// Opens "BVParamNOL_2012", "Nol" and (when its file exists) "DefL" on gGestorBD, copying the
// books template when the year has none, and runs the books upgrades; true when it failed.
bool AbreBasesPeriodo();
// The period-open driver: true when the Form 29 database or the month record could not be
// opened, with the database error number in numErr.
bool PreparaMesTrabajo(const QString& rutaF29, double& numErr);
// The driver in the form the opening calls: resultado -1 when it failed.
void PreparaBasesPeriodo(const QString& rutaF29, double& numErr, int16_t& resultado);
// What the opening does after an error: 1 back to the taxpayer window, 2 prepare the period
// again (after a repair), 3 stop. numErr is cleared for 3000 and 3051 (the file named below the
// in-use text), for a step of the layout that failed on a file not damaged (vt::shell::layoutRefused)
// and for a step another program's hold refused (vt::shell::openingHeld): one box names the file,
// and nothing is repaired.
int16_t EvaluaErrorApertura(const QString& rutaF29, bool enUso, int16_t& numErr);
// Repairs and compacts the Form 29 database; on failure shows the error, unloads the main
// window and ends the program, returning false.
bool ReparaBaseF29(const QString& rutaF29);

namespace vt::shell {

inline constexpr int16_t kBackToWindow = 1;
inline constexpr int16_t kPrepareAgain = 2;
inline constexpr int16_t kStop = 3;

// Whether the last preparation failed on a step of the month's layout on a file that is not damaged
// (another program's hold, a disk that took no write): the opening tells it in one box naming the
// file, repairs nothing and shows no month; the next opening completes the layout.
bool layoutRefused();

// Whether the preparation's error number is a step another program's hold refused past the wait:
// the file is not damaged, and the month is not shown.
inline bool openingHeld(int numErr)
{
    return numErr == vt::db::jet::LockedForUpdate || numErr == vt::db::jet::LockedByOther;
}

// "01/2022" for December 2021, "06/2021" for May 2021.
QString declaredMonthText(int mes, int anio);
// gTituloPrincipal: "Vantorel / <short name> / RUT: <rut> / <month>, <year> / v.<version>".
QString mainTitle(const QString& nomCorto, const QString& rut, int mes, int anio);
// The main window's caption once the period's tax values are loaded.
QString mainCaption(const QString& titulo, int mes, int anio, double utmSiguiente);
// The open taxpayer's Form 29 database of the working year.
QString periodF29Path();
// The compaction target beside it ("PASO" + yy + ".MDB").
QString pasoPath(const QString& rutaF29);

// Repairs a closed Form 29 database: a leftover compaction copy is put back when the database
// itself is missing (it then holds the only data) and deleted otherwise; then the integrity
// check and the compaction, which replaces the file in one rename. A database that fails the check
// is rebuilt from what can still be read of it, the damaged file kept beside it; `informe` then
// receives what was recovered (left as it is otherwise).
bool repairF29File(const QString& rutaF29, vt::db::Error& err, QString* informe = nullptr);

// The month record computed with other UTM values than the period's: warns, recalculates and
// stores the current values. True when the warning was shown.
bool checkUtmChange();

// Releases what the open period holds: month record, Form 29 and books aliases, the taxpayer's
// registry table, the taxpayer mark; logs the user out when logged in.
void closeSession();

// The figures of the period just opened (the due book totals, the fuel tax, the last month's close,
// the recalculation): put back from an earlier opening over the very same files, or computed and
// stored as one work that stores none of them, keeps none for the next opening and names the file
// once, when a read behind them failed or another program held a file.
void openingFigures();

} // namespace vt::shell
