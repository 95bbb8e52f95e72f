#pragma once
// The exchange server connection a client-package load reports through: after each file it loaded
// from the server's package it tells the server the file was transferred.

#include <QString>
#include <cstdint>

namespace vt::exchange {
class ExchangeConnection {
public:
    virtual ~ExchangeConnection() = default;
    // 0 when the server registered the file as transferred, else the server's code, 91 or -1.
    virtual int16_t SolicitaTransferenciaArchivo(const QString& fileName) = 0;
};
} // namespace vt::exchange
