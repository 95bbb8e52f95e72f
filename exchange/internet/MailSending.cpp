// The system's mail sending: one message with recipients, subject, body and attached files handed to the
// office's SMTP server (platform/mail), whose host, port, TLS mode, sender, time-out and trusted
// certificates are settings of Config.ini section "CORREO".

#include "exchange/internet/MailSending.h"

#include "exchange/internet/WebBuff.h"
#include "platform/ini/Ini.h"
#include "platform/mail/Mail.h"
#include "platform/msg/Messages.h"

namespace {

const QString kSeccion = QStringLiteral("CORREO");

vt::mail::Settings ajustesCorreo()
{
    const QString ini = vt::exchange::exchangeConfigIni();
    vt::mail::Settings s;
    s.host = vt::ini::readString(ini, kSeccion, QStringLiteral("SERVIDOR")).trimmed();
    const QString tls = vt::ini::readString(ini, kSeccion, QStringLiteral("TLS")).trimmed().toUpper();
    // Only an explicit "NO" sends in plain SMTP; a missing or unknown setting upgrades when it can.
    s.tls = tls == QLatin1String("SSL")        ? vt::mail::Tls::Implicit
            : tls == QLatin1String("STARTTLS") ? vt::mail::Tls::StartTls
            : tls == QLatin1String("NO")       ? vt::mail::Tls::None
                                               : vt::mail::Tls::Opportunistic;
    s.port = vt::ini::readInt(ini, kSeccion, QStringLiteral("PUERTO"), s.tls == vt::mail::Tls::Implicit ? 465 : 25);
    s.sender = vt::ini::readString(ini, kSeccion, QStringLiteral("REMITENTE")).trimmed();
    const int segundos = vt::ini::readInt(ini, kSeccion, QStringLiteral("TIMEOUT"), 60);
    s.timeoutMs = (segundos > 0 ? segundos : 60) * 1000;
    s.caFile = vt::ini::readString(ini, kSeccion, QStringLiteral("CA")).trimmed();
    return s;
}

QString etapa(vt::mail::Stage s)
{
    switch (s) {
    case vt::mail::Stage::SignOn: return QStringLiteral("SignOn");
    case vt::mail::Stage::Compose: return QStringLiteral("Compose");
    default: return QStringLiteral("Send");
    }
}

} // namespace

QStringList vt::exchange::splitMailList(const QString& texto)
{
    QStringList items;
    for (const QString& parte : texto.split(QLatin1Char(';'))) {
        const QString item = parte.trimmed();
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

QString vt::exchange::mailBody(const QString& cuerpo, int adjuntos)
{
    return QString(2 * adjuntos, QLatin1Char(' ')) + QStringLiteral("\r\n") + cuerpo + QStringLiteral("\r\n")
           + QStringLiteral("Este mensaje tiene ") + QString::number(adjuntos) + QStringLiteral(" adjuntos");
}

int32_t EnviaCorreoMapi(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                        const QString& adjuntos, const QString& usuario, const QString& clave, QWidget* ventana)
{
    if (!ventana)
        return -2;
    vt::mail::Message m;
    m.to = vt::exchange::splitMailList(destinatarios);
    m.attachments = vt::exchange::splitMailList(adjuntos);
    m.subject = asunto;
    m.body = vt::exchange::mailBody(cuerpo, static_cast<int>(m.attachments.size()));
    if (!usuario.trimmed().isEmpty()) {
        m.user = usuario.trimmed();
        m.password = clave; // as typed: a blank may be part of it
    }
    const vt::mail::Settings ajustes = ajustesCorreo();
    vt::mail::Result r;
    if (ajustes.host.isEmpty() || ajustes.sender.isEmpty()) {
        // Nothing to connect to: said plainly rather than as a malformed address.
        r.stage = vt::mail::Stage::SignOn;
        r.code = 3;
        r.text = QStringLiteral("No se ha configurado el servidor de correo o el remitente (sección CORREO de "
                                "Config.ini).");
    } else {
        r = vt::mail::send(ajustes, m);
    }
    if (r.ok())
        return 0;
    vt::msg::MsgBox(etapa(r.stage) + QStringLiteral(": Error ") + QString::number(r.code) + QStringLiteral(", ")
                        + r.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return r.code != 0 ? r.code : -1;
}
