#pragma once
// The remunerations book's month figures: the centralization entry, the Form 29 figures, the
// totals of every amount column, the other-discount sums and the checks of the book's windows.
//
// Scope `nFiltroSuc`: exactly 1 restricts the figures to the establishment passed beside it; any
// other value totals every establishment of the month. The caller passes the record zeroed; a
// member a routine does not reach keeps what the caller put in it. Failures are shown
// ("Error <number>: <text>") and end the routine.

#include "session/RemunTotals.h"

#include <cstdint>

struct TotalesCentraRem {
    double TotalHaber = 0;
    double CotizacAdicio = 0;
    double AporteEmpleador = 0;
    double CotizSalud = 0;
    double CotizPension = 0;
    double ImptoUnico = 0;
    double MayRetSolicitada = 0;
    double OtrosDescuentos = 0;
    double Liquido = 0;
    double SumaDebe = 0;
    double SumaHaber = 0;
    double DepositoAPV = 0;
    double CotizacVol = 0;
    double SeguroDesPer = 0;
};

struct TotalesRem {
    double SueldoBase = 0;
    double HorasExtras = 0;
    double Gratificacion = 0;
    double Bonos = 0;
    double Regalias = 0;
    double OtrasRemTrib = 0;
    double TotalHaberTrib = 0;
    double Colacion = 0;
    double Movilizacion = 0;
    double AsignacFam = 0;
    double OtrosIngNoRenta = 0;
    double TotalHaberNoTrib = 0;
    double TotalHaber = 0;
    double CotizSalud = 0;
    double CotizPension = 0;
    double ImptoUnico = 0;
    double MayRetSolicitada = 0;
    double OtrosDescuentos = 0; // other discounts plus the loan withholding
    double Liquido = 0;
    double CotizacAdicio = 0;
    double CotizacMutual = 0; // the column plus the stored global employer contributions
    double DepositoAPV = 0;
    double CotizacVol = 0;
    double SeguroDesPer = 0;
    double SeguroDesEmp = 0;
};

void TotalesCentralizacionRem(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, TotalesCentraRem& t);
// Writes Form 29 codes 751 (from 201410) and 49 (from 202109) of the working month, but only
// when it totals every establishment of the working month: a figure of one establishment or of
// another month must not stand as the month's declared code.
void TotalesRemuneracionesF29(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, TotalesRemF29& t);
void TotalesRemuneraciones(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, TotalesRem& t);
bool ExisteDescuentoRem(int32_t nlNumItemRemun, int32_t nlNumItemCodigo);
// Month's other-discount rows: mode -1 the uncoded ones, any other mode the coded ones; branch 0
// every establishment.
void SumaDescuentosMesRem(int16_t nMes, int32_t nlNumItemSuc, int16_t nModo, double& total);
// One employee-month's rows: mode 0 all, -1 the uncoded one, any other the coded ones.
void SumaDescuentosRem(int32_t nlNumItemRemun, int16_t nModo, double& total);
bool HayMutualPorEmpleado(int16_t nMes, int32_t nlNumItemSuc);
