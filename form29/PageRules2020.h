#pragma once
// Rules of the Form 29 pages of the 2020 layout that need no window.

#include <QString>

namespace vt::f29 {

// The VAT postponement of code 756: the cap A is the advance to impute (code 543) when the
// difference of debits and credits exceeds it, else that difference; P is what is left to
// postpone, |(538 - 537) - A|.
struct Postergacion756 {
    double topeA = 0;
    double postergable = 0;
};
Postergacion756 postergacion756(double cod538, double cod537, double cod543);

// Periods in which the refund request of code 790 is typed: 202009 and 202106 to 202109.
bool codigo790Abierto(const QString& periodo);

// Second credits page: box 778 and cell 779 open in 202003 to 202008 and 202105 to 202108.
bool codigo779Abierto(const QString& periodo);

} // namespace vt::f29
