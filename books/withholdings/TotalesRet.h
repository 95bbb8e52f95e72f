#pragma once
// The withholdings book's month figures, summed from the rows every time they are needed: the
// Form 29 lines by type, the same by group, the posting summary, the month sums and count, the
// Form 50 lines (into gLineasF50) and the tax summary by group.

#include "session/WithholdingsState.h"

#include <array>
#include <cstdint>

namespace vt::db {
class Recordset;
}

struct TotRetGrupo {
    double L32C151A = 0, L33C153A = 0, TotalA = 0;
    double L30C50A = 0, L35C56A = 0, L37C135A = 0, L38C157A = 0, TotalA2 = 0;
    double L30C50B = 0, L32C151B = 0, L33C153B = 0, L35C56B = 0, L37C135B = 0, L38C157B = 0, TotalB = 0;
};

struct TotRetCentra {
    std::array<double, 6> MonDebe{};
    std::array<double, 4> MonHaber{};
    double TotalDebe = 0;
    double TotalHaber = 0;
};

// Scope 1: the establishment's rows only; any other value: all establishments. From period
// 202109 the whole taxpayer's fees loan of the working month is also written as Form 29 code 155
// (0 when the month has none); a one-establishment figure or another month never reaches it.
void TotalesRetencionesF29(int16_t alcance, int16_t mes, int32_t sucursal, TotRetF29& totales);
void TotalesRetencionesGrupo(int16_t alcance, int16_t mes, int32_t sucursal, TotRetGrupo& totales);
// False, after the error message, when the rows or code 49 could not be read: the totals are then
// not to be shown as figures.
bool TotalesCentralizacionRetenciones(int16_t alcance, int16_t mes, int32_t sucursal, TotRetCentra& totales);
// One row: ndSUMBruto, ndSUMImpto, ndSUMCredito, ndSUMNeto, ndSUMPrestamo (an empty text before
// period 202109). False after the error message.
bool AbrirSumasMesRetenciones(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
// Rows of the month; the establishment counts only when above 0.
bool ContarReten(double& cuenta, int16_t mes, int32_t sucursal);
// Gross + tax + credit + net of the month; establishment 0 takes all.
bool SumaTotalMesRetenciones(double& total, int16_t mes, int32_t sucursal);

// Fills gLineasF50 (lines 1 to 42 reset first, each under its own number): every line of the
// parameter table, a line fed by several types with their sum, one fed by none with zeros.
void CalculaLineasF50(int16_t alcance, int16_t mes, int32_t sucursal);
// One row per group: TBruto, TImpto, TCredito, TNeto, TArcaFiscal (group 37 only), nbTipoReten,
// cTipoRet; establishment 0 takes all.
bool AbrirResumenImpuestos(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
