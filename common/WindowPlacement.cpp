// Where a window goes on its screen: the placement rules of the windows over plain numbers (any unit).

#include "common/WindowPlacement.h"

#include <algorithm>

namespace vt {

QPointF placeOnScreen(QPointF topLeft, QSizeF window, QSizeF screen, int16_t modo)
{
    double left = topLeft.x();
    double top = topLeft.y();
    if (modo == 2) {
        left = (screen.width() - window.width()) / 2;
        top = (screen.height() - window.height()) / 2;
    }
    if (top < 0)
        top = (screen.height() - window.height()) / 2;
    if (left < 0)
        left = (screen.width() - window.width()) / 2;
    if (top + window.height() > screen.height())
        top = screen.height() - window.height();
    if (left + window.width() > screen.width())
        left = screen.width() - window.width();
    return {left, top};
}

QPointF splashPosition(QSizeF window, QSizeF screen)
{
    // Rounding to the nearest integer with halves to even, then integer division.
    auto round = [](double v) { return static_cast<long long>(std::nearbyint(v)); };
    const long long top = round(screen.height() * 1.05) / 2 - round(window.height()) / 2;
    const long long left = round(screen.width()) / 2 - round(window.width()) / 2;
    return {static_cast<double>(left), static_cast<double>(top)};
}

} // namespace vt
