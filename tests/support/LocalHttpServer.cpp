// A small HTTP/1.1 server for tests, listening on 127.0.0.1 on a free port, on a thread of its own.

#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace vt::test {

// Serves HTTP on a background thread, one connection at a time: it reads a single request, records
// it, sends one reply and closes. The constructor binds the socket and starts run(), which passes
// accepted clients to serve(). The test thread meanwhile supplies replies or a handler and reads
// back what was recorded; mutex_ guards that shared state. The waiting loops watch stopping_, an
// atomic flag the destructor sets before it joins the thread.
QByteArray LocalHttpServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

LocalHttpServer::LocalHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("cannot create the test server socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // loopback only
    address.sin_port = 0;                             // a free port
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot bind the test server to 127.0.0.1");
    }
    // Binding to port 0 leaves the choice to the kernel, so the real port has to be read back, in
    // network byte order.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because run() uses listener_ at once. The socket is already listening, so a
    // client may connect before the thread reaches accept().
    thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The order matters: run() may still be using listener_ until the join returns, so the socket
    // is closed only afterwards.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    ::close(listener_);
}

QString LocalHttpServer::url(const QString& path) const { return QStringLiteral("http://") + hostAndPort() + path; }

QString LocalHttpServer::hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

void LocalHttpServer::queueReply(const Reply& reply)
{
    std::lock_guard lock(mutex_);
    replies_.push_back(reply);
}

void LocalHttpServer::setHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LocalHttpServer::waitOrStop(int ms) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Sleeps in steps of 10 ms, so that a long delay does not hold up the destructor's join.
    while (std::chrono::steady_clock::now() < end) {
        if (stopping_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopping_;
}

void LocalHttpServer::run()
{
    while (!stopping_) {
        pollfd pfd{listener_, POLLIN, 0};
        // The 50 ms limit brings an idle thread back to check stopping_.
        if (::poll(&pfd, 1, 50) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        ::close(client);
    }
}

void LocalHttpServer::serve(int client)
{
    QByteArray data;
    qsizetype headerEnd = -1;
    qsizetype contentLength = 0;
    char buffer[8192];
    // Read the head, then the body as long as Content-Length says.
    while (!stopping_) {
        // The 4 is the blank line's CR LF CR LF. With a head of 100 bytes and a Content-Length of
        // 20, reading ends once 124 bytes are in. Without that header the length stays 0 and the
        // head alone is enough.
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd pfd{client, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, 50);
        if (ready < 0)
            return;
        if (ready == 0)
            continue;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        data.append(buffer, got);
        if (headerEnd < 0) {
            headerEnd = data.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                // Splitting at LF leaves a CR at the end of a line; trimmed() takes it off the
                // value before the conversion.
                for (const QByteArray& line : data.left(headerEnd).split('\n')) {
                    const qsizetype colon = line.indexOf(':');
                    if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                        contentLength = line.mid(colon + 1).trimmed().toLongLong();
                }
            }
        }
    }
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    request.body = data.mid(headerEnd + 4, contentLength);

    // Stands when there is neither a handler nor a queued reply.
    Reply reply{404, "not found", "text/plain", 0};
    {
        // The handler runs with mutex_ held, so it must not call queueReply(), setHandler() or
        // requests() on this server: the mutex is not recursive and the thread would block on
        // itself. A handler also takes precedence over queued replies, which then stay in the
        // queue.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (handler_) {
            reply = handler_(request);
        } else if (!replies_.empty()) {
            reply = replies_.front();
            replies_.pop_front();
        }
    }
    // The wait happens after the lock is released, so a test can already see the request in
    // requests() while its client is still waiting.
    if (reply.delayMs > 0 && !waitOrStop(reply.delayMs))
        return;

    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // An endless reply has no length to announce; its body ends when the connection does.
    if (!reply.endless)
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    const auto sendAll = [&](const QByteArray& bytes) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into an error return instead of a SIGPIPE that would end the test
            // program.
            const ssize_t n =
                ::send(client, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    };
    if (!sendAll(out))
        return;
    // The first copy of the body went out with the head. An empty body is excluded because
    // sendAll() would succeed without sending anything, and the loop would spin until the server
    // stops.
    while (reply.endless && !reply.body.isEmpty() && !stopping_ && sendAll(reply.body)) {
    }
}

} // namespace vt::test
