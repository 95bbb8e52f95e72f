#pragma once
// The tables loaded per period from the administration database: the monthly economic values
// (IPC, UF, UTM) from January 2010, the VAT-rate ranges, the UTM values of the working year, the
// single-tax brackets and the first-category rates.

#include "common/MonthArray.h"

#include <QString>
#include <cstdint>

struct ParametroMensual {
    double IPCMes = 0;
    double UFMes = 0;
    double UTMMes = 0;
    int16_t TasaIVAMes = 0;
};

// Rows 1 to 300: row (year - 2010) * 12 + month.
inline constexpr int kFilasParametros = 300;

// Month rows of the year last converted, indexed -1 to 12.
using FilasMesParametro = vt::IndexedArray<int16_t, -1, 12>;

struct RangoTasaIVA {
    int16_t MesIni = 0;
    int16_t AnioIni = 0;
    int16_t MesFin = 0;
    int16_t AnioFin = 0;
    double TasaRango = 0;
};

struct TasaPrimeraCategoria {
    QString Anio;
    QString Tasa;
};

namespace vt::session {
struct ParameterState {
    vt::IndexedArray<ParametroMensual, 1, kFilasParametros> gTablaParametros;
    FilasMesParametro gFilasMesParametro;
    vt::IndexedArray<RangoTasaIVA, 1, 5> gRangosTasaIVA;
    int16_t gNumRangosTasaIVA = 0;

    vt::IndexedArray<double, 0, 13> gUtmMes; // 0 December before, 1..12, 13 January after
    double gUtmMesSiguiente = 0;
    double gTasaIvaF29 = 0;
    vt::IndexedArray<double, 0, 8> gTramoLimite;
    vt::IndexedArray<double, 0, 8> gTramoTasa;
    vt::IndexedArray<double, 0, 8> gTramoRebaja;
    // The UTM of each month of the working year for the single tax (0 the December before, 1 to
    // 12, 13 the January after); the books data layer fills it through FactoresCorreccionAnio.
    vt::IndexedArray<double, 0, 13> gUtmImptoUnico;
    vt::IndexedArray<TasaPrimeraCategoria, 0, 10> gTasasPrimeraCategoria;
};
extern ParameterState parameters;
} // namespace vt::session

inline auto& gTablaParametros = vt::session::parameters.gTablaParametros;
inline auto& gFilasMesParametro = vt::session::parameters.gFilasMesParametro;
inline auto& gRangosTasaIVA = vt::session::parameters.gRangosTasaIVA;
inline auto& gNumRangosTasaIVA = vt::session::parameters.gNumRangosTasaIVA;
inline auto& gUtmMes = vt::session::parameters.gUtmMes;
inline auto& gUtmMesSiguiente = vt::session::parameters.gUtmMesSiguiente;
inline auto& gTasaIvaF29 = vt::session::parameters.gTasaIvaF29;
inline auto& gTramoLimite = vt::session::parameters.gTramoLimite;
inline auto& gTramoTasa = vt::session::parameters.gTramoTasa;
inline auto& gTramoRebaja = vt::session::parameters.gTramoRebaja;
inline auto& gUtmImptoUnico = vt::session::parameters.gUtmImptoUnico;
inline auto& gTasasPrimeraCategoria = vt::session::parameters.gTasasPrimeraCategoria;
