#pragma once
// The rules of the PPM rate windows: the suggested rate of the commercial year from the updated
// monthly PPM, the first-category tax and the contributions, the caps by period, and the
// yearly row of the PPM work database (TASVARPPM) that both windows share.

#include "common/MonthArray.h"

#include <QString>

namespace vt::f29 {

// The inputs and monthly results of a computation.
struct PpmRateData {
    vt::MonthArray<double> paid;    // PPM paid
    vt::MonthArray<double> factor;  // update factor
    vt::MonthArray<double> rate;    // rate applied
    vt::MonthArray<double> updated; // updated PPM, written by the computation
    double base = 0;
    double contributions = 0;
};

struct PpmRateComputation {
    double paidTotal = 0;
    double A = 0; // updated PPM
    double B = 0; // average rate
    double D = 0; // first-category tax
    double E = 0; // contributions
    double F = 0; // variation in percent
    double G = 1; // factor
    double X = 0;
    double result = 0;
    int decimals = 1;
    bool negativeBase = false;    // the negative-base rule stopped the computation
    bool storesIndicator = false; // a PPM-zero indicator is to be stored
    bool indicator = false;
};

// First-category rate used by the PPM rate window and by the minimum-rate window, by period
// number YYYYMM.
double ppmFirstCategoryRate(int periodo);
double minPpmFirstCategoryRate(int periodo);

// The computation of the PPM rate window (code 115) and of the minimum-rate window.
PpmRateComputation computePpmRate(PpmRateData& d, int periodo);
PpmRateComputation computeMinPpmRate(PpmRateData& d, int periodo);

// The cap of an accepted rate. refused: the rate is refused and nothing is saved.
struct RateCap {
    double rate = 0; // the rate kept
    QString message; // empty when the rate passes unchanged
    bool refused = false;
    bool recomputeFirst = false; // the PPM window recomputes before the check
};
RateCap capPpmRate(int periodo, double t);
RateCap capMinPpmRate(int periodo, double t);
// The cap of the rate typed in the PPM rate dialog, and of the special regime's net PPM dialog, by
// period YYYYMM.
double ppmDialogRateCap(int periodo);
double specialRegimeRateCap(int periodo);

// The TASVARPPM row of a commercial year through the "PPMMIN" alias; the minimum-rate window's
// columns ("PPMMin"..., "TASAMin...") when minimo. False when there is no row.
bool loadPpmYearRow(int anio, bool minimo, PpmRateData& d);
bool savePpmYearRow(int anio, bool minimo, const PpmRateData& d, double tasaFinal);
// The working month's PPM row: INGUSR 1 and CalcTasaPPM rounded to two decimals.
bool saveMonthComputedRate(double tasa);
// TM_SUG of the open month record.
bool saveSuggestedMinimumRate(double tasa);

inline const char* const kMonthSuffixes[13] = {"",    "ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                               "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

} // namespace vt::f29
