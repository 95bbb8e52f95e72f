#pragma once
// The HTTP transfer component of the exchange server: a site is opened, then pages of it are
// requested one after the other, each answered by a short text. Requests go through the
// Internet connection settings of the session (proxy, port, time-out).
//
//   clsKeshTrComp t;
//   QString answer;
//   if (t.ktcHTTPOpenSite(site) && t.ktcHTTPRequest(QStringLiteral("/bv/wbChkSt.asp"), answer)) ...

#include "exchange/internet/ExchangeConnection.h"

#include <QString>
#include <cstdint>

class clsKeshTrComp : public vt::exchange::ExchangeConnection {
public:
    // True when the site address is an http or https address; requests then go to it.
    bool ktcHTTPOpenSite(const QString& sitio);
    // One GET of the page: an address of its own ("http://...") or a path on the open site,
    // query included. True when the server answered with status 200; the answer text is then in
    // respuesta.
    bool ktcHTTPRequest(const QString& pagina, QString& respuesta);
    void ktcHTTPCloseSite();
    // The last error of this instance: 0 and an empty text while none.
    void ktcGetLastErr(int32_t& numero, QString& texto) const;

    // The transferred-file notice on this instance (SolicitaTransferenciaArchivo of the protocol).
    int16_t SolicitaTransferenciaArchivo(const QString& fileName) override;

private:
    void fail(int32_t numero, const QString& texto);
    QString site_;
    int32_t lastErr_ = 0;
    QString lastText_;
};
