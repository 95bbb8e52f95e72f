#pragma once
// Process-wide values of the data exchange that other folders set: the exchange identity of the
// open taxpayer, the exchange server's endpoint set, the last transfer error and the Internet
// connection settings.

#include <QMap>
#include <QString>

namespace vt::session {
struct ExchangeState {
    // The accountant identity code of the exchange (CodificaRut of the accountant's RUT).
    QString gRutContador;
    // The exchange code of the open taxpayer: 8 characters, or empty.
    QString gRutEmpresaWeb;
    // The client/accountant definitions version in use: 3 digits, zero-padded.
    QString gVersionDefinicion;
    // The service code of the exchange; nothing sets it.
    QString gCodigoSercWeb;
    // The last error text the transfer component reported.
    QString gUltimoErrorTransferencia;
    // The exchange server's 44 endpoint values by key name ("REQUESTCLIENTESDATOS_ASP"...); the
    // _ASP values with "/" where the server sent "\". A missing key reads as empty.
    QMap<QString, QString> endpoints;
    // Proxy address, port and connection time-out in seconds, as texts (BVREEL.INI "INTERNET").
    QString gProxyDireccion;
    QString gProxyPuerto;
    QString gProxyTiempo;
};
extern ExchangeState exchange;
} // namespace vt::session

inline QString& gRutContador = vt::session::exchange.gRutContador;
inline QString& gRutEmpresaWeb = vt::session::exchange.gRutEmpresaWeb;
inline QString& gVersionDefinicion = vt::session::exchange.gVersionDefinicion;
inline QString& gCodigoSercWeb = vt::session::exchange.gCodigoSercWeb;
inline QString& gUltimoErrorTransferencia = vt::session::exchange.gUltimoErrorTransferencia;
inline QString& gProxyDireccion = vt::session::exchange.gProxyDireccion;
inline QString& gProxyPuerto = vt::session::exchange.gProxyPuerto;
inline QString& gProxyTiempo = vt::session::exchange.gProxyTiempo;
