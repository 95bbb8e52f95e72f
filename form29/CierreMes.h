#pragma once
// The carry-in of the month-close record: the remainders, PPM rate, minimum rate and code 544
// choice that the month close left for the period are copied into the month record at each
// period opening.

#include <cstdint>

// Returns false when the month-close table could not be used (reported; nothing carried) or the
// month record could not be saved.
bool TraspasaCierreMesAnterior();

namespace vt::f29 {
// The January adjustment of a carried PPM rate r with the source b for a working year.
double januaryRateAdjustment(double r, double b, int anio);

} // namespace vt::f29
