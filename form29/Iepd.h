#pragma once
// Code 544 brackets and the fuel specific tax values of the month (tables L36COD544 and IEPD of
// the Form 29 database).

#include "platform/db/DbError.h"

#include <QObject>
#include <cstdint>

double PorcentajeTramo544();
// Purchases of month `mes` with a code 544 amount dated in another month; failures go to gMensaje.
bool ExistenComprasC544OtroMes(int16_t mes);
double ValorIEPDCodigo(int16_t codigo);
// Copies the month's IEPD row into the month record; false when the record could not be saved.
bool CopiaIEPDRegistroF29(double porcentaje);

namespace vt::f29 {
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
} // namespace vt::f29
