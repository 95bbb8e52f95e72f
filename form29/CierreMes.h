#pragma once
// The carry-in of the month-close record: the remainders, PPM rate, minimum rate and code 544
// choice that the month close left for the period are copied into the month record at each
// period opening.

#include <QString>
#include <cstdint>

// Returns false when the month-close table could not be used (reported; nothing carried) or the
// month record could not be saved.
bool TraspasaCierreMesAnterior();
// The same; fallo, empty unless a read or write of the Form 29 or books database failed (the bracket,
// the IEPD row, the PPM row, the month record) or the month-close table could not be opened without
// a box of its own (another program holds it), is the line that names the file. Nothing is carried
// on a figure whose read failed.
bool TraspasaCierreMesAnterior(QString& fallo);

namespace vt::f29 {
// The January adjustment of a carried PPM rate r with the source b for a working year.
double januaryRateAdjustment(double r, double b, int anio);

} // namespace vt::f29
