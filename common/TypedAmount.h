#pragma once
// The one reading of an amount typed into a grid cell.

#include <QVariant>
#include <optional>

namespace vt {
// An amount as a grid cell holds it: a stored number as it stands, a typed text read as the amount
// fields read it ("1.500.000" is 1500000; a point that groups nothing, as "1.5", makes no number).
// Empty for an empty cell and for a text that is no number.
std::optional<double> typedAmount(const QVariant& celda);
} // namespace vt
