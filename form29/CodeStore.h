#pragma once
// The code-value store of the Form 29 database (F29_child_1): one row per month and code for
// the Form 29 codes that have no column in the month record, and the table-exists test of the
// Form 29 database.
//
// Error numbers are Doubles written by reference (0 on success), as the callers test them.
//
// Reads come in two forms. The plain ones (LeeCodigoChild(codigo), TraerValorCodigoF29(codigo),
// codeValueOfMonth) answer 0 for a read that failed, after their notice: only for callers that
// show the figure and write, print or send nothing from it. Whatever writes, prints or sends a
// figure reads it with the bool forms, which tell a failed read (the file held by another program
// past the wait, a damaged table...) from a code without a row and show nothing: the caller stops
// and says so (vt::db::heldByAnotherProgram, platform/db/HeldFile.h, tells a held file).

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vt::db {
class Database;
class Recordset;
struct Error;
} // namespace vt::db

bool ExisteTablaF29(const QString& tabla);
int16_t CreaTablaF29Child(double& numErr);
// Editable recordset of the working month's rows whose code is in the list ("'751','752'");
// closed when the open failed.
vt::db::Recordset TraerCodigosF29(const QString& listaCodigos, double& numErr);
double TraerValorCodigoF29(const QString& codigo);
// The working month's value of a code (one read of the store): 0 when the code has no row; a
// failed read says "No se puede recuperar el codigo " + code and gives 0.
inline double LeeCodigoChild(const QString& codigo) { return TraerValorCodigoF29(codigo); }
// The same reads, a failure told apart: true with valor (0 when the code has no row, the value is
// Null or the store table was never made), false with err when the store could not be read; valor
// is then 0 and must not be used. Nothing is shown.
bool TraerValorCodigoF29(const QString& codigo, double& valor, vt::db::Error& err);
inline bool LeeCodigoChild(const QString& codigo, double& valor, vt::db::Error& err)
{
    return TraerValorCodigoF29(codigo, valor, err);
}
// Update-or-insert of the code's row of the working month (or of the next one). A write that
// does not reach the table is reported ("No se puede grabar el codigo : " + code) and leaves
// its error number in numErr.
void GrabarCodigoF29(const QString& codigo, double valor, double& numErr, uint8_t soloInsertar = 0,
                     bool mesSiguiente = false);
void ActualizarCodigoF29(const QString& codigo, double valor, double& numErr);
void ActualizarCodigoListaF29(const QString& listaCodigos, double valor, double& numErr);
// Makes sure the working month has a row for each of the codes 751 to 754 (a missing one inserted
// with 0): 0 when each has its row, -1 when a look-up or an insert failed (a code whose look-up
// failed gets no row, so none is ever doubled). The bool form gives that failure's err.
int16_t AseguraCodigos751a754();
bool AseguraCodigos751a754(vt::db::Error& err);

namespace vt::f29 {
// The Renta page's store codes that the form of September 2021 added (code 49 and the loan
// withholdings 155 to 157): the prints carry each of them where it has a value, from that period.
inline constexpr int kDesdeCodigosRenta2021 = 202109;
inline constexpr std::array<int16_t, 4> kCodigosRenta2021 = {49, 155, 156, 157};
// The transaction pattern of the table-creation routines: 3 created, 0 there already (numErr 0) or
// refused and rolled back (numErr the refusal), -1 a transaction step failed. A failure is kept for
// the opening (vt::f29::layoutFailure).
int16_t createTableInTransaction(const QString& sqlCreate, double& numErr);
// Update-or-insert of a code's row of month `mes` ("01") in a Form 29 database other than the
// open one (the next year's, say), making the store table when missing; false with err.
bool writeCodeIn(vt::db::Database& db, const QString& mes, const QString& codigo, double valor, vt::db::Error& err);
// The value of a code in month `mes` (1 to 12) of the store, none when it has no row; numErr
// gets the read's error number (0 on success) and nothing is shown.
std::optional<double> codeRowOfMonth(const QString& codigo, int mes, double& numErr);
// The same, a failed read saying "No se puede recuperar el codigo " + code and giving 0.
double codeValueOfMonth(const QString& codigo, int mes);
// The value of a code in month `mes` (1 to 12): true with valor (0 when the code has no row, the
// value is Null or the store table was never made), false with err when the store could not be
// read (valor 0, not to be used). Nothing is shown.
bool readCodeOfMonth(const QString& codigo, int mes, double& valor, vt::db::Error& err);
// Turns a list "'751','752'" into its codes; false when an element is not a quoted code.
bool splitCodeList(const QString& lista, QStringList& codigos);
} // namespace vt::f29
