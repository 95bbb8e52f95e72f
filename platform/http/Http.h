#pragma once
// Plain HTTP(S) requests over libcurl: one blocking call per request, always bounded by a
// time-out and a maximum answer size, never throwing. Used by the parameter web service client (SOAP over POST) and by
// the exchange server transfers.
//
//   vt::http::Response r = vt::http::post(url, envelope, {{"Content-Type", "text/xml"}});
//   if (!r.ok()) report(r.error);          // transport failure or time-out
//   else if (r.status != 200) ...          // the server answered with an error status
//
// ok() tells whether an answer arrived at all; the HTTP status is the caller's to judge.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vt::http {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Far above any answer the services give; a caller that needs more says so per call.
inline constexpr qint64 DefaultMaxBodyBytes = 4 * 1024 * 1024;

struct Options {
    // Whole request, connection included. 0 is not accepted: it falls back to the default.
    int timeoutMs = 30000;
    int connectTimeoutMs = 10000;
    // "host:port" of an HTTP proxy; empty for a direct connection.
    QString proxy;
    // Largest answer body accepted, in bytes; a longer one ends the request with tooLarge set.
    // 0 or less falls back to the default.
    qint64 maxBodyBytes = DefaultMaxBodyBytes;
};

struct Response {
    int status = 0; // HTTP status; 0 when no answer arrived
    QByteArray body;
    QByteArray contentType;
    QString error; // empty on success; the transport's text otherwise
    bool timedOut = false;
    bool tooLarge = false; // the body passed Options::maxBodyBytes; it is dropped
    bool ok() const { return error.isEmpty(); }
};

// The schemes a request to url may be redirected to: the same one, or from http up to https.
QByteArray redirectProtocols(const QString& url);

Response post(const QString& url, const QByteArray& body, const Headers& headers = {}, const Options& options = {});
Response get(const QString& url, const Headers& headers = {}, const Options& options = {});

} // namespace vt::http
