#include "form29/dialogs/DetailDialogs.h"

#include "form29/dialogs/FuelTaxDialogs.h"

namespace vt::dialogs {

void registerDetailDialogs() { registerFuelTaxDialogs(); }

} // namespace vt::dialogs
