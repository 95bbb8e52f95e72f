// A small SMTP server for tests, listening on 127.0.0.1 on a free port, on a thread of its own: it takes
// each message it is given and records it, optionally over TLS (from the first byte or after STARTTLS, with
// a certificate made for 127.0.0.1 at test time) and behind a logon.

#include "tests/support/LocalSmtpServer.h"

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>

namespace vt::test {

// Makes a throwaway certificate with the openssl program and holds SMTP conversations with one
// client at a time on a background thread. A certificate has to exist before a server with TLS is
// constructed, since the constructor loads it. run() accepts clients and serve() answers them
// command by command through a Channel, which hides whether the bytes travel plain or encrypted.
// The logon and the message in progress live in serve(); finished messages and received commands
// go into lists shared with the test thread under mutex_.
bool makeTestCertificate(const QString& folder, QString& certFile, QString& keyFile)
{
    certFile = folder + QStringLiteral("/cert.pem");
    keyFile = folder + QStringLiteral("/key.pem");
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile,
             QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

namespace {

// One connection, plain or over TLS once it is switched on.
class Channel {
public:
    Channel(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    // Leaves fd_ open: run() closes it after serve() has returned, so the TLS goodbye still has a
    // socket to go out on.
    ~Channel()
    {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
    }
    bool startTls(SSL_CTX* ctx)
    {
        ssl_ = SSL_new(ctx);
        SSL_set_fd(ssl_, fd_);
        // Blocks until the handshake ends. ssl_ stays set even when it fails, so callers must then
        // drop the connection, as both do.
        return SSL_accept(ssl_) == 1;
    }
    bool overTls() const { return ssl_ != nullptr; }
    bool write(const QByteArray& line)
    {
        const QByteArray bytes = line + "\r\n";
        if (ssl_)
            return SSL_write(ssl_, bytes.constData(), static_cast<int>(bytes.size())) == bytes.size();
        // A partial send counts as failure; the replies are short single lines.
        return ::send(fd_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // The next line without its CR LF; false when the client went or the server stops.
    bool readLine(QByteArray& line)
    {
        for (;;) {
            // One read may bring several lines or part of one, so the rest stays in buffer_. From
            // "NOOP\r\nQU" the line is "NOOP", six bytes are removed and "QU" waits for more.
            // Buffered lines are handed out before stopping_ is looked at.
            const qsizetype end = buffer_.indexOf("\r\n");
            if (end >= 0) {
                line = buffer_.left(end);
                buffer_.remove(0, end + 2);
                return true;
            }
            if (stopping_)
                return false;
            // Bytes that OpenSSL has already decrypted no longer show on the socket, so poll()
            // could time out again and again with data at hand. It is asked only when nothing is
            // pending.
            if (!ssl_ || SSL_pending(ssl_) == 0) {
                pollfd pfd{fd_, POLLIN, 0};
                const int ready = ::poll(&pfd, 1, 50);
                if (ready < 0)
                    return false;
                if (ready == 0)
                    continue;
            }
            char chunk[8192];
            const int got =
                ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : static_cast<int>(::recv(fd_, chunk, sizeof chunk, 0));
            if (got <= 0)
                return false;
            buffer_.append(chunk, got);
        }
    }

private:
    int fd_;
    // Refers to the server's own flag, so a Channel must not outlive the server.
    const std::atomic<bool>& stopping_;
    SSL* ssl_ = nullptr;
    QByteArray buffer_;
};

} // namespace

LocalSmtpServer::LocalSmtpServer() : LocalSmtpServer(Options()) {}

LocalSmtpServer::LocalSmtpServer(const Options& options) : options_(options)
{
    // Loaded before the thread starts, so that serve() finds the context ready and a bad
    // certificate shows up as an exception in the test.
    if (options_.tls != Tls::None) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (!ctx
            || SSL_CTX_use_certificate_file(ctx, options_.certFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1
            || SSL_CTX_use_PrivateKey_file(ctx, options_.keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("cannot load the test certificate");
        context_ = ctx;
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("cannot create the test server socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot bind the test server to 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

LocalSmtpServer::~LocalSmtpServer()
{
    // Both the listener and the TLS context are used by the thread, so they are released only
    // after the join.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    ::close(listener_);
    if (context_)
        SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::vector<LocalSmtpServer::Mail> LocalSmtpServer::mails() const
{
    std::lock_guard lock(mutex_);
    return mails_;
}

QList<QByteArray> LocalSmtpServer::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

void LocalSmtpServer::run()
{
    while (!stopping_) {
        pollfd pfd{listener_, POLLIN, 0};
        if (::poll(&pfd, 1, 50) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        ::close(client);
    }
}

void LocalSmtpServer::serve(int client)
{
    Channel c(client, stopping_);
    auto* ctx = static_cast<SSL_CTX*>(context_);
    // With implicit TLS the handshake comes before the greeting, which is then already encrypted.
    if (options_.tls == Tls::Implicit && !c.startTls(ctx))
        return;
    if (!c.write("220 127.0.0.1 ESMTP prueba"))
        return;
    const bool logonNeeded = !options_.user.isEmpty();
    // Empty until a logon succeeds; MAIL relies on that to tell whether the client has
    // authenticated.
    QByteArray user;
    Mail mail;
    QByteArray line;
    const auto plainLogon = [&](const QByteArray& encoded) {
        // The decoded PLAIN answer has three parts separated by NUL: an authorization identity,
        // the user and the password. "\0u\0p" gives "", "u" and "p"; the first part is ignored.
        const QList<QByteArray> parts = QByteArray::fromBase64(encoded).split('\0');
        if (parts.size() == 3 && parts[1] == options_.user.toUtf8() && parts[2] == options_.password.toUtf8()) {
            user = parts[1];
            return c.write("235 2.7.0 Authentication successful");
        }
        return c.write("535 5.7.8 Authentication credentials invalid");
    };
    while (c.readLine(line)) {
        {
            std::lock_guard lock(mutex_);
            // Only lines read by this loop are recorded. Message text, and a logon answer sent on
            // its own line, are read further down and do not appear in commands(); an AUTH line
            // that carries its answer appears whole.
            commands_ << line;
        }
        // The verb is matched without regard to case, while the argument keeps its own: "mail
        // FROM:<abc>" gives "MAIL" and "FROM:<abc>".
        const QByteArray verb = (line.indexOf(' ') < 0 ? line : line.left(line.indexOf(' '))).toUpper();
        const QByteArray arg = line.indexOf(' ') < 0 ? QByteArray() : line.mid(line.indexOf(' ') + 1);
        if (verb == "EHLO" || verb == "HELO") {
            // A hyphen after the code announces further lines, and a space marks the last one, so
            // the 8BITMIME line has to close the list.
            c.write("250-127.0.0.1");
            // Offered only while the connection is still plain. A client asks again with EHLO
            // after the switch and then no longer sees it.
            if (options_.tls == Tls::StartTls && !c.overTls())
                c.write("250-STARTTLS");
            if (logonNeeded)
                c.write("250-AUTH PLAIN");
            c.write("250 8BITMIME");
        } else if (verb == "STARTTLS" && options_.tls == Tls::StartTls && !c.overTls()) {
            // This answer must leave in plain text before the handshake starts, because the client
            // waits for it before it speaks TLS.
            c.write("220 2.0.0 Ready to start TLS");
            if (!c.startTls(ctx))
                return;
        } else if (verb == "AUTH" && logonNeeded) {
            const QList<QByteArray> a = arg.split(' ');
            if (a.value(0).toUpper() != "PLAIN") {
                c.write("504 5.5.4 Unrecognized authentication type");
            } else if (a.size() > 1) {
                // The client sent its answer along with the command; otherwise the empty 334
                // challenge below asks for it on a line of its own.
                plainLogon(a[1]);
            } else {
                c.write("334 ");
                QByteArray respuesta;
                if (!c.readLine(respuesta))
                    return;
                plainLogon(respuesta);
            }
        } else if (verb == "MAIL") {
            if (logonNeeded && user.isEmpty()) {
                c.write("530 5.7.0 Authentication required");
                continue;
            }
            // Starts afresh, so that recipients of an earlier message on the same connection do
            // not carry over.
            mail = Mail();
            // Takes what lies between the angle brackets. In "FROM:<abc>" they are at 5 and 9, so
            // mid(6, 3) gives "abc"; the empty sender "<>" gives an empty text.
            mail.from = arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1);
            c.write("250 2.1.0 Ok");
        } else if (verb == "RCPT") {
            const QByteArray to = arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1);
            // A refused recipient is left out of the message, but the conversation goes on and the
            // others are still accepted.
            if (options_.refused.contains(QString::fromUtf8(to))) {
                c.write("550 5.1.1 Recipient address rejected");
                continue;
            }
            mail.recipients << to;
            c.write("250 2.1.5 Ok");
        } else if (verb == "DATA") {
            c.write("354 End data with <CR><LF>.<CR><LF>");
            QByteArray data;
            QByteArray l;
            // A lone dot ends the text. Clients double a dot that starts a line, so one is taken
            // off again: "..x" is recorded as ".x".
            while (c.readLine(l) && l != ".")
                data += (l.startsWith("..") ? l.mid(1) : l) + "\r\n";
            mail.data = data;
            mail.user = user;
            mail.overTls = c.overTls();
            {
                // Recorded before the final 250 is sent, so a test whose client has received that
                // answer finds the message in mails().
                std::lock_guard lock(mutex_);
                mails_.push_back(mail);
            }
            c.write("250 2.0.0 Ok: queued");
        } else if (verb == "RSET" || verb == "NOOP") {
            c.write("250 2.0.0 Ok");
        } else if (verb == "QUIT") {
            c.write("221 2.0.0 Bye");
            return;
        } else {
            c.write("502 5.5.2 Command not recognized");
        }
    }
}

} // namespace vt::test
