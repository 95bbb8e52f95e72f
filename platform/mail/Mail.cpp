// One mail message sent to an SMTP server over libcurl: recipients, subject, a UTF-8 body and attached
// files, with an optional logon.

#include "platform/mail/Mail.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <curl/curl.h>

#include <mutex>

namespace vt::mail {
namespace {

void ensureGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lines of a message stay within RFC 5322's 998 octets; the address list folds at 78.
constexpr qsizetype kFoldAt = 78;

// Printable ASCII and blanks only: a control character (NUL, ESC, BEL...) never goes into a header
// as it is.
bool isAsciiLine(const QByteArray& utf8)
{
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x7F || (u < 0x20 && u != '\t'))
            return false;
    }
    return true;
}

// A header value outside ASCII as an RFC 2047 encoded word.
QByteArray headerText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return isAsciiLine(utf8) ? utf8 : "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

// The subject, which may be of any length: outside ASCII, or too long for one line, it becomes
// encoded words of at most 75 characters, each on its own folded line, never splitting a character.
QByteArray subjectText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (isAsciiLine(utf8) && utf8.size() <= 900)
        return utf8;
    QByteArrayList words;
    qsizetype at = 0;
    while (at < utf8.size()) {
        qsizetype end = std::min<qsizetype>(at + 45, utf8.size());
        while (end < utf8.size() && end > at + 1 && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        words << "=?UTF-8?B?" + utf8.mid(at, end - at).toBase64() + "?=";
        at = end;
    }
    return words.join("\r\n ");
}

// A quoted MIME parameter value: quotes and backslashes escaped.
QByteArray quotedParameter(const QByteArray& value)
{
    QByteArray out;
    for (const char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return '"' + out + '"';
}

// "To: <a>, <b>, ..." folded before an address that would pass the line length.
QByteArray addressHeader(const QByteArray& name, const QByteArrayList& addresses)
{
    QByteArray out = name + ":";
    qsizetype line = out.size();
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QByteArray item = addresses.at(i) + (i + 1 < addresses.size() ? "," : "");
        if (i > 0 && line + 1 + item.size() > kFoldAt) {
            out += "\r\n";
            line = 0;
        }
        out += " " + item;
        line += 1 + item.size();
    }
    return out + "\r\n";
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

// No header may be cut into two by a line break inside a value.
QByteArray singleLine(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.toUtf8();
}

struct Upload {
    QByteArray data;
    qsizetype at = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* target)
{
    auto* u = static_cast<Upload*>(target);
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), u->data.size() - u->at);
    memcpy(buffer, u->data.constData() + u->at, static_cast<size_t>(n));
    u->at += n;
    return static_cast<size_t>(n);
}

const QString kTlsRequired =
    QStringLiteral("El servidor de correo no ofrece una conexión cifrada y la clave no se envía sin cifrar: "
                   "indique TLS = STARTTLS o SSL en la sección [CORREO] de Config.ini.");

// RFC 5321's longest path: an address of at most 254 characters keeps a header line within 998.
constexpr qsizetype kMaxAddress = 254;

// An address as it goes between angle brackets: one address of ASCII characters (the server is not
// asked for SMTPUTF8), a mailbox and a domain around one "@", nothing that could end the bracket,
// start another recipient or break the line.
bool isPlainAddress(const QString& address)
{
    if (address.isEmpty() || address.size() > kMaxAddress)
        return false;
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        if (u < 0x21 || u >= 0x7F || u == '<' || u == '>' || u == ',' || u == ';' || u == '"' || u == '(' || u == ')')
            return false;
    }
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    return at > 0 && at == address.lastIndexOf(QLatin1Char('@')) && at < address.size() - 1;
}

QString printable(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return t;
}

Stage stageOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_AUTH_ERROR: return Stage::SignOn;
    default: return Stage::Send;
    }
}

} // namespace

QByteArray compose(const Settings& settings, const Message& message, const QByteArray& boundary, QString& error)
{
    QByteArray m;
    m +=
        "Date: "
        + QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
        + " +0000\r\n";
    m += "From: <" + singleLine(settings.sender) + ">\r\n";
    QByteArrayList to;
    for (const QString& r : message.to)
        to << "<" + singleLine(r) + ">";
    m += addressHeader("To", to);
    m += "Subject: " + subjectText(QString::fromUtf8(singleLine(message.subject))) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64Lines(message.body.toUtf8());
    for (const QString& path : message.attachments) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("No se puede leer el archivo adjunto '") + path + QStringLiteral("'.");
            return {};
        }
        const QByteArray name = quotedParameter(headerText(QFileInfo(path).fileName()));
        m += "--" + boundary + "\r\n";
        m += "Content-Type: application/octet-stream;\r\n name=" + name + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment;\r\n filename=" + name + "\r\n\r\n";
        m += base64Lines(f.readAll());
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

Result send(const Settings& settings, const Message& message)
{
    Result result;
    QString error;
    const QByteArray boundary = "=_vt_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    Upload upload{compose(settings, message, boundary, error)};
    if (!error.isEmpty()) {
        result.stage = Stage::Compose;
        result.code = CURLE_READ_ERROR;
        result.text = error;
        return result;
    }
    QStringList addresses = message.to;
    addresses << settings.sender;
    for (const QString& address : addresses) {
        if (!isPlainAddress(address)) {
            result.stage = Stage::Compose;
            result.code = CURLE_BAD_FUNCTION_ARGUMENT;
            result.text =
                QStringLiteral("La dirección de correo '") + printable(address) + QStringLiteral("' no es válida.");
            return result;
        }
    }
    if (!message.user.isEmpty() && settings.tls == Tls::None) {
        result.stage = Stage::SignOn;
        result.code = CURLE_USE_SSL_FAILED;
        result.text = kTlsRequired;
        return result;
    }
    if (message.to.isEmpty()) {
        result.stage = Stage::Compose;
        result.code = CURLE_BAD_FUNCTION_ARGUMENT;
        result.text = QStringLiteral("El mensaje no tiene destinatarios.");
        return result;
    }

    ensureGlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.stage = Stage::SignOn;
        result.code = CURLE_FAILED_INIT;
        result.text = QStringLiteral("No se pudo iniciar la conexión de correo.");
        return result;
    }
    const QByteArray url = (settings.tls == Tls::Implicit ? "smtps://" : "smtp://") + settings.host.toUtf8() + ":"
                           + QByteArray::number(settings.port);
    const QByteArray from = "<" + singleLine(settings.sender) + ">";
    const QByteArray user = message.user.toUtf8();
    QByteArray password = message.password.toUtf8();
    const QByteArray ca = settings.caFile.toUtf8();
    curl_slist* recipients = nullptr;
    for (const QString& r : message.to)
        recipients = curl_slist_append(recipients, ("<" + singleLine(r) + ">").constData());
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeoutMs > 0 ? settings.timeoutMs : 60000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(settings.timeoutMs > 0 ? settings.timeoutMs : 60000, 15000)));
    // A password never crosses in clear: with a logon STARTTLS is required; without one it is used
    // when the server offers it.
    const bool requireTls = settings.tls == Tls::StartTls || (settings.tls == Tls::Opportunistic && !user.isEmpty());
    if (requireTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    else if (settings.tls == Tls::Opportunistic)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        long reply = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
        result.stage = stageOf(code);
        result.code = reply > 0 ? static_cast<int>(reply) : static_cast<int>(code);
        result.text = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
        if (code == CURLE_USE_SSL_FAILED && settings.tls == Tls::Opportunistic) {
            result.code = CURLE_USE_SSL_FAILED;
            result.text = kTlsRequired;
        }
        // A refused logon answers 535 and ends the session at the logon.
        if (reply == 535 || reply == 534 || reply == 530)
            result.stage = Stage::SignOn;
    }
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    password.fill('\0');
    return result;
}

} // namespace vt::mail
