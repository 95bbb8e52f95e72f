#pragma once
// What the Form 29 print command checks before the print menu opens: the total of withdrawals a 14
// bis taxpayer still owes, then the PPM checks and the limit and cross-line checks of the month
// record as it stands.

namespace vt::shell {

// True when the print may go on to the recalculation. A failure has shown its messages and then
// "Corrija antes de imprimir."; the month record is unchanged either way.
bool form29PrintChecks();

} // namespace vt::shell
