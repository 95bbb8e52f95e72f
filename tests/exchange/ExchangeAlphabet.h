#pragma once
// The exchange code alphabet an installation configures (the same as the exchange server's), set
// in the test installation's CONFIG/CONFIG.INI.

#include "exchange/internet/AccountantIdentity.h"
#include "platform/ini/Ini.h"

namespace vt::test {

inline void configureExchangeAlphabet()
{
    vt::ini::writeString(vt::exchange::archivoAlfabetoRut(), QStringLiteral("Intercambio"),
                         QStringLiteral("AlfabetoRut"), QStringLiteral("KZ0Q7X3M9AW"));
}

} // namespace vt::test
