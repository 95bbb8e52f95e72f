#pragma once
// The check at start that the installation's Config.ini holds the four endpoint values of the
// maker's internet exchange (section "INTERNET_VERSION": "URL", "ASP", "URLSP", "ASPSPack").

#include <QString>
#include <array>

namespace vt::exchange {
// The four values as read (at most 254 characters each), in key order.
struct ConfigVersionValues {
    std::array<QString, 4> valores;
};
ConfigVersionValues& configVersion();
} // namespace vt::exchange

// Reads the four keys; bIncompleta is set to ConfigVersionIncompleta().
void LeeConfigVersion(bool& bIncompleta);
// True when any of the four values is blank.
bool ConfigVersionIncompleta();
