#pragma once
// Code 544 brackets and the fuel specific tax values of the month (tables L36COD544 and IEPD of
// the Form 29 database).

#include <cstdint>

double PorcentajeTramo544();
double ValorIEPDCodigo(int16_t codigo);
// Copies the month's IEPD row into the month record; false when the record could not be saved.
bool CopiaIEPDRegistroF29(double porcentaje);

namespace vt::f29 {
// The percentage of a bracket column (5..9) in a period number YYYYMM.
double bracketPercentage(int tramo, int periodo);
} // namespace vt::f29
