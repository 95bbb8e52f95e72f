#pragma once
// Installs the exchange windows and printers in the session's routine table.

namespace vt::exchange {
void registerExchangeWindows();
} // namespace vt::exchange
