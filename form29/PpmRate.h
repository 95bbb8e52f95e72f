#pragma once
// The rules of the PPM rate windows: the suggested rate of the commercial year from the updated
// monthly PPM, the first-category tax and the contributions, the caps by period, and the
// yearly row of the PPM work database (TASVARPPM) that both windows share.

#include "common/MonthArray.h"

#include <QString>

namespace vt::f29 {

// The inputs and monthly results of a computation.
struct DatosTasaPPM {
    vt::MonthArray<double> hist;   // PPM paid
    vt::MonthArray<double> ipc;    // update factor
    vt::MonthArray<double> tasa;   // rate applied
    vt::MonthArray<double> act;    // updated PPM, written by the computation
    double base = 0;
    double contribuciones = 0;
};

struct CalculoTasa {
    double totHist = 0;
    double A = 0;   // updated PPM
    double B = 0;   // average rate
    double D = 0;   // first-category tax
    double E = 0;   // contributions
    double F = 0;   // variation in percent
    double G = 1;   // factor
    double X = 0;
    double resultado = 0;
    int decimales = 1;
    bool baseNegativa = false;     // the negative-base rule stopped the computation
    bool guardaIndicador = false;  // a PPM-zero indicator is to be stored
    bool indicador = false;
};

// First-category rate used by the PPM rate window and by the minimum-rate window, by period
// number YYYYMM.
double tasaPrimeraCategoriaPPM(int periodo);
double tasaPrimeraCategoriaPPMMin(int periodo);

// The computation of the PPM rate window (code 115) and of the minimum-rate window.
CalculoTasa calculaTasaPPM(DatosTasaPPM& d, int periodo);
CalculoTasa calculaTasaPPMMin(DatosTasaPPM& d, int periodo);

// The cap of an accepted rate. rechaza: the rate is refused and nothing is saved.
struct TopeTasa {
    double tasa = 0;      // the rate kept
    QString mensaje;      // empty when the rate passes unchanged
    bool rechaza = false;
    bool recalcula = false; // the PPM window recomputes before the check
};
TopeTasa topeTasaPPM(int periodo, double t);
TopeTasa topeTasaPPMMin(int periodo, double t);

// The TASVARPPM row of a commercial year through the "PPMMIN" alias; the minimum-rate window's
// columns ("PPMMin"..., "TASAMin...") when minimo. False when there is no row.
bool cargaTasvarPPM(int anio, bool minimo, DatosTasaPPM& d);
bool grabaTasvarPPM(int anio, bool minimo, const DatosTasaPPM& d, double tasaFinal);
// The working month's PPM row: INGUSR 1 and CalcTasaPPM rounded to two decimals.
bool grabaTasaCalculadaMes(double tasa);
// TM_SUG of the open month record.
bool grabaTasaSugeridaMinima(double tasa);

inline const char* const kSufijosMes[13] = {"", "ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                             "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

} // namespace vt::f29
