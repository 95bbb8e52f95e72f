#pragma once
// Code 544 brackets and the fuel specific tax values of the month (tables L36COD544 and IEPD of
// the Form 29 database).
//
// The plain reads answer 0 or false for a read that failed, as for a month without data: only for
// callers that write, print or send nothing from the answer. The bool forms tell the failure (the
// file held by another program past the wait, a damaged table...) apart, false with err, for the
// callers that must stop and say so (vt::db::heldByAnotherProgram tells a held file); they show
// nothing.

#include "platform/db/DbError.h"

#include <QObject>
#include <QString>
#include <cstdint>

// The code 544 percentage of the working month's brackets, 0 when none holds a value or the month
// has no row; a failure gives 0 with its text in gMensaje.
double PorcentajeTramo544();
// The same: true with porcentaje, false with err (porcentaje 0, not to be used; gMensaje as above).
bool PorcentajeTramo544(double& porcentaje, vt::db::Error& err);
// Purchases of month `mes` with a code 544 amount dated in another month; failures go to gMensaje
// and give false.
bool ExistenComprasC544OtroMes(int16_t mes);
// The same: true with existen, false with err when the books database could not be read (existen
// false, not to be used; gMensaje as above).
bool ExistenComprasC544OtroMes(int16_t mes, bool& existen, vt::db::Error& err);
// The working month's IEPD value of a code (730, 729, 744, 745), 0 when the month has no row, the
// value is Null, another code is asked or the table could not be read.
double ValorIEPDCodigo(int16_t codigo);
// The same: true with valor, false with err when the table could not be read (valor 0, not to be
// used).
bool ValorIEPDCodigo(int16_t codigo, double& valor, vt::db::Error& err);
// Copies the month's IEPD row into the month record; false when the record could not be saved.
bool CopiaIEPDRegistroF29(double porcentaje);
// The same; a read that failed (the IEPD row, the purchases of another month, a code's IEPD value)
// gives false too, with the record left as it was and fallo the line that names the file ("No se
// pudo leer Nol2021.mdb: otro programa lo tiene en uso."); empty on success.
bool CopiaIEPDRegistroF29(double porcentaje, QString& fallo);

namespace vt::f29 {
// What a write to the database file at path that failed with err tells the user ("No se pudo grabar
// TOLF2921.mdb: otro programa lo tiene en uso.").
QString writeFailureText(const QString& path, const vt::db::Error& err);
// The percentage of a bracket column (5..9) in a period number YYYYMM.
double bracketPercentage(int tramo, int periodo);
// Tells an open fuel-tax dialog that the month's fuel rows are gone, so that it clears its fields.
class FuelTaxRows : public QObject {
    Q_OBJECT
signals:
    void cleared();
};
FuelTaxRows& fuelTaxRows();
// The working month's fuel rows gone: cleared() sent, the month record's figures that hang on
// them and the code 544 percentage cleared. False, with err, when the record could not
// be saved; it is then left as it was.
bool clearFuelTaxFigures(vt::db::Error& err);
// Month `mes`'s code 544 bracket rows deleted with its documents, but for the percentage list's
// choice, which stays the month's. False, with err, when the statement failed.
bool deleteMonthBrackets(int16_t mes, vt::db::Error& err);
} // namespace vt::f29
