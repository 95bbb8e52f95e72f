#pragma once
// One mail message sent to an SMTP server over libcurl: recipients, subject, a UTF-8 body and
// attached files, with an optional logon. Blocking, bounded by a time-out, never throwing.
//
//   vt::mail::Result r = vt::mail::send(settings, message);
//   if (!r.ok()) report(r.stage, r.code, r.text);
//
// The logon password is used for the one sending and kept nowhere.

#include <QString>
#include <QStringList>

namespace vt::mail {

enum class Tls {
    None,     // plain SMTP
    StartTls, // SMTP upgraded to TLS before anything is said (STARTTLS required)
    Implicit, // SMTPS: TLS from the first byte
    // STARTTLS when the server offers it; required when the message carries a logon
    Opportunistic,
};

struct Settings {
    QString host;
    int port = 25;
    Tls tls = Tls::None;
    QString sender; // the envelope and "From:" address
    int timeoutMs = 60000;
    QString caFile; // certificates to trust besides the system's; empty: the system's only
};

struct Message {
    QStringList to;
    QString subject;
    QString body;            // UTF-8 text
    QStringList attachments; // full paths
    QString user;            // empty: no logon
    QString password;
};

// Where a sending stopped.
enum class Stage {
    None,
    SignOn,  // connection, TLS or logon
    Compose, // the message could not be built (an attachment that cannot be read...)
    Send,    // the sender or a recipient was refused, or the transfer failed
};

struct Result {
    Stage stage = Stage::None;
    int code = 0; // the server's reply code when it gave one, else the transport's error number
    QString text;
    bool ok() const { return stage == Stage::None; }
};

// Refuses, before connecting, a recipient or sender that is not one plain address (a control
// character, "<", ">", ",", ";", quotes or a blank inside) and a logon over Tls::None.
Result send(const Settings& settings, const Message& message);

// The message as it goes over the wire (headers and MIME body), for a given boundary; empty with
// `error` set when an attachment cannot be read.
QByteArray compose(const Settings& settings, const Message& message, const QByteArray& boundary, QString& error);

} // namespace vt::mail
