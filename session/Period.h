#pragma once
// The working period and the release year: set by the main window, read everywhere.

#include <QString>
#include <cstdint>

namespace vt::session {
// The last year this release declares: the period lists end there and the shared taxpayer annex
// records periods up to January of the year after.
inline constexpr int16_t kReleaseYear = 2021;

struct PeriodState {
    int16_t gAnoPrograma = 0; // release year; 2021 once the main window has loaded
    int16_t gMesTrabajo = 0;  // month 1 to 12 of the open period
    int16_t gAnoTrabajo = 0;  // four-digit year of the open period
};
extern PeriodState period;
} // namespace vt::session

inline int16_t& gAnoPrograma = vt::session::period.gAnoPrograma;
inline int16_t& gMesTrabajo = vt::session::period.gMesTrabajo;
inline int16_t& gAnoTrabajo = vt::session::period.gAnoTrabajo;

// The working period as "YYYYMM".
QString PeriodoActual();
