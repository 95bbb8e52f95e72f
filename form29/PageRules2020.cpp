// Rules of the Form 29 pages of the 2020 layout that need no window.

#include "form29/PageRules2020.h"

#include <cmath>

namespace vt::f29 {

// Splits the code 756 amount into a cap and a remainder and tests the periods that open codes 790
// and 779, keeping no state. Periods are compared as text, so they must be six-digit YYYYMM.
Postergacion756 postergacion756(double cod538, double cod537, double cod543)
{
    const double diferencia = cod538 - cod537;
    Postergacion756 r;
    // With 538 = 1000, 537 = 400 and 543 = 200 the cap is 200 and 400 is left.
    r.topeA = std::abs(diferencia) > cod543 ? cod543 : std::abs(diferencia);
    r.postergable = std::abs(diferencia - r.topeA);
    return r;
}

bool codigo790Abierto(const QString& periodo)
{
    return periodo == QLatin1String("202009")
           || (periodo >= QLatin1String("202106") && periodo <= QLatin1String("202109"));
}

bool codigo779Abierto(const QString& periodo)
{
    return (periodo >= QLatin1String("202003") && periodo <= QLatin1String("202008"))
           || (periodo >= QLatin1String("202105") && periodo <= QLatin1String("202108"));
}

} // namespace vt::f29
