#pragma once
// The slot of a period in the monthly economic-value table, and the UF of a period.
//
// Both answer with a status instead of raising: on failure they return false and leave the
// run-time error in gNumErrBD / gDesErrBD (6 overflow, 9 slot out of range) for the caller's
// own error handling, as the passed-on routines of the books data layer do.

#include <cstdint>

// (year - 2010) * 12 + month in 16-bit arithmetic, into `indice`. False (error 6) when a step
// leaves that range; the month is not checked.
bool IndicePeriodo(int16_t anio, int16_t mes, int16_t& indice);
// The UF of the period's slot, into `uf` (0 when none was loaded for that month). False with
// error 6 when the slot overflows, error 9 when it lies outside 1 to 300 (nothing is read).
bool UFPeriodo(int16_t anio, int16_t mes, double& uf);
