#pragma once
// The monthly economic parameters (IPC, UF, UTM) by month from January 2010, loaded from the
// administration database, with the UTM of a year, the annual tax unit, the VAT rate of a period,
// the VAT-rate ranges and the IPC update factors and variation table of a year.

#include "common/MonthArray.h"
#include "session/Parameters.h"

#include <cstdint>

// False when the values could not be read: the table keeps what the last read that succeeded loaded.
bool CargaParametrosMensuales();
void RepararClaveParametros();
// U: 0 the December before, 1..12, 13 the January after.
void UTMMesesAnio(vt::IndexedArray<double, 0, 13>& U, int16_t A);
// The UTM of the month after (A, mes) as the load of that period gives it (U(13) of a December).
double UTMMesSiguiente(int16_t A, int16_t mes);
double UTAAnio(int16_t A);
double TasaIVAPeriodo(int16_t A, int16_t mes);
void CargaRangosTasaIVA();

// IPC update factors: F indexed -1 to 12.
using FactoresIPC = vt::IndexedArray<double, -1, 12>;
// Variation table T(i, j), i = 1 to 12, j = 0 to 12.
using TablaVariacion = vt::IndexedArray<vt::IndexedArray<double, 0, 12>, 1, 12>;

double FactorVariacion(double a, double b);
void FactoresActualizacionAnio(FactoresIPC& F, int16_t A);
void TablaVariacionIPC(TablaVariacion& T, int16_t A);

namespace vt::admin {
// The row of a month: the books' IndicePeriodo, 0 when it overflows.
int periodRowIndex(int anio, int mes);
// The row's record, or null outside 1..300.
const ParametroMensual* parameterRowAt(int fila);
} // namespace vt::admin
