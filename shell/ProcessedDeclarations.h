#pragma once
// The processed declarations of a year: which months of a taxpayer's Form 29 database are marked
// processed (ESTADO 2: printed or turned into the upload file), and the work table
// IMP_DECLARACIONES of every taxpayer of the product that the all-taxpayers report reads.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db
namespace vt::report {
class ReportControl;
}

namespace vt::shell {

// The Form 29 database of a taxpayer folder (eight digits) and year.
QString taxpayerF29Path(const QString& carpeta, int anio);
// ESTADO of month mes (1 to 12) of an open Form 29 database: -1 when the month table cannot be
// read, 0 for Null.
int16_t EstadoMesF29(vt::db::Database& db, int mes);
// The twelve marks of a Form 29 database file, month 1 first: "X" processed, " " not; all blank
// when the file is missing or cannot be opened.
QStringList processedMonths(const QString& ruta);

// Drops and creates IMP_DECLARACIONES in db; false with err.
bool CREA_Declaraciones(vt::db::Database& db, vt::db::Error& err);

enum class DeclarationsOutcome { NoData, Failed, Done };
// Lists the active taxpayers of the program's product for the year and writes one row each into
// IMP_DECLARACIONES of the open taxpayer's Form 29 database of that year, all in one
// transaction. NoData: no such taxpayer or no such database; Failed: error holds "Error n: text".
DeclarationsOutcome fillProcessedDeclarations(int anio, QString& error);

// The all-taxpayers report, which lists IMP_DECLARACIONES of its data file.
inline const QString kDeclaracionesTodos = QStringLiteral("DECLARACIONES_Todos.rpt");
// Puts its drawing into the template table.
void registerDeclarationsTemplate();
// Fills the year's work table and runs that report through cryst into the preview, maximised.
// Failed: error holds "Error n: text" of the fill or of the report; a failed fill runs nothing.
DeclarationsOutcome printAllProcessedDeclarations(vt::report::ReportControl& cryst, int anio, QString& error);

} // namespace vt::shell
