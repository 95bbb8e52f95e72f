#pragma once
// The slot of a period in the monthly economic-value table, and the UF of a period.

#include <cstdint>

// (year - 2010) * 12 + month in 16-bit arithmetic; std::overflow_error when a step leaves it.
int16_t IndicePeriodo(const int16_t& anio, const int16_t& mes);
// The UF of the period's slot; std::out_of_range for a slot outside 1 to 300.
double UFPeriodo(const int16_t& anio, const int16_t& mes);
