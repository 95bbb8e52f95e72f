#pragma once
// Process-wide values of the data exchange that other folders set.

#include <QString>

namespace vt::session {
struct ExchangeState {
    // The accountant identity code of the exchange (CodificaRut of the accountant's RUT).
    QString gRutContador;
};
extern ExchangeState exchange;
} // namespace vt::session

inline QString& gRutContador = vt::session::exchange.gRutContador;
