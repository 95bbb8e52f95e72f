#pragma once
// The system's mail sending: one message with recipients, subject, body and attached files handed
// to the office's SMTP server (platform/mail), whose host, port, TLS mode, sender, time-out and
// trusted certificates are settings of Config.ini section "CORREO". The logon password is typed
// for each sending and kept nowhere.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

// 0 when the server accepted the message; -2 without a window (nothing shown or sent); else the
// server's reply code or the transport's error number, after one warning box
// "<SignOn|Compose|Send>: Error <n>, <text>". destinatarios and adjuntos are ";"-separated lists.
int32_t EnviaCorreoMapi(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
                        const QString& adjuntos, const QString& usuario, const QString& clave, QWidget* ventana);

namespace vt::exchange {
// The items of a ";"-separated text, each trimmed, empty ones skipped.
QStringList splitMailList(const QString& texto);
// The body as sent: 2N blanks, CR LF, the body, CR LF, "Este mensaje tiene N adjuntos".
QString mailBody(const QString& cuerpo, int adjuntos);
} // namespace vt::exchange
