#pragma once
// The monthly economic parameters (IPC, UF, UTM) by month from January 2010, loaded from the
// administration database, with the UTM of a year, the annual tax unit, the VAT rate of a period,
// the VAT-rate ranges and the IPC update factors and variation table of a year.

#include "session/Parameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

void CargaParametrosMensuales();
void RepararClaveParametros();
void UTMMesesAnio(std::array<double, 14>& U, int16_t A);
double UTAAnio(int16_t A);
double TasaIVAPeriodo(int16_t A, int16_t mes);
void CargaRangosTasaIVA();

// IPC update factors: F indexed -1 to 12 (F[0] is index -1).
struct FactoresIPC {
    std::array<double, 14> f{};
    double& operator[](int i) { return f[static_cast<size_t>(i + 1)]; }
    double operator[](int i) const { return f[static_cast<size_t>(i + 1)]; }
};
// Variation table T(i, j), i = 1 to 12, j = 0 to 12.
using TablaVariacion = std::array<std::array<double, 13>, 13>;

double FactorVariacion(double a, double b);
void FactoresActualizacionAnio(FactoresIPC& F, int16_t A);
void TablaVariacionIPC(TablaVariacion& T, int16_t A);

namespace vt::f29 {
// The row of a month: the books' IndicePeriodo, 0 when it overflows.
int indicePeriodo(int anio, int mes);
// The row's record, or null outside 1..300.
const ParametroMensual* filaParametro(int fila);
} // namespace vt::f29
