// The HTTP transfer component of the exchange server: a site is opened, then pages of it are requested one
// after the other, each answered by a short text.

#include "exchange/internet/KeshTrComp.h"

#include "exchange/internet/WebBuff.h"
#include "platform/http/Http.h"
#include "platform/text/Cp1252.h"
#include "session/ExchangeState.h"

namespace {

// The answers are short status texts.
constexpr qint64 kMaxRespuesta = 64 * 1024;

bool esDireccion(const QString& s)
{
    return s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || s.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

vt::http::Options opcionesConexion()
{
    vt::http::Options o;
    const QString proxy = gProxyDireccion.trimmed();
    if (!proxy.isEmpty())
        o.proxy = gProxyPuerto.trimmed().isEmpty() ? proxy : proxy + QLatin1Char(':') + gProxyPuerto.trimmed();
    const int segundos = gProxyTiempo.trimmed().toInt();
    if (segundos > 0)
        o.timeoutMs = segundos * 1000;
    o.connectTimeoutMs = std::min(o.timeoutMs, 10000);
    o.maxBodyBytes = kMaxRespuesta;
    return o;
}

} // namespace

bool clsKeshTrComp::ktcHTTPOpenSite(const QString& sitio)
{
    site_.clear();
    const QString s = sitio.trimmed();
    if (!esDireccion(s)) {
        fail(1, QStringLiteral("Dirección de sitio inválida: '") + s + QLatin1Char('\''));
        return false;
    }
    site_ = s;
    while (site_.endsWith(QLatin1Char('/')))
        site_.chop(1);
    return true;
}

bool clsKeshTrComp::ktcHTTPRequest(const QString& pagina, QString& respuesta)
{
    QString url = pagina.trimmed();
    if (!esDireccion(url)) {
        if (site_.isEmpty()) {
            fail(2, QStringLiteral("No hay un sitio abierto."));
            return false;
        }
        url = site_ + (url.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + url;
    }
    const vt::http::Response r = vt::http::get(url, {}, opcionesConexion());
    if (!r.ok()) {
        fail(r.timedOut ? 4 : 3, r.error);
        return false;
    }
    if (r.status != 200) {
        fail(r.status, QStringLiteral("El servidor respondió con el estado ") + QString::number(r.status) + '.');
        return false;
    }
    // The exchange server speaks the Windows code page unless its answer names UTF-8; every byte
    // of it keeps its character.
    respuesta =
        r.contentType.toLower().contains("charset=utf-8") ? QString::fromUtf8(r.body) : vt::text::fromCp1252(r.body);
    return true;
}

void clsKeshTrComp::ktcHTTPCloseSite() { site_.clear(); }

void clsKeshTrComp::ktcGetLastErr(int32_t& numero, QString& texto) const
{
    numero = lastErr_;
    texto = lastText_;
}

int16_t clsKeshTrComp::SolicitaTransferenciaArchivo(const QString& fileName)
{
    return ::SolicitaTransferenciaArchivo(fileName, this);
}

void clsKeshTrComp::fail(int32_t numero, const QString& texto)
{
    lastErr_ = numero;
    lastText_ = texto;
}
