#include "exchange/ClientPackage.h"

int16_t CargaPaqueteCliente(const QString&, vt::exchange::ExchangeConnection*, bool&, bool& avisado)
{
    // Not loaded yet: the package stays where it was received.
    avisado = false;
    return -1;
}
