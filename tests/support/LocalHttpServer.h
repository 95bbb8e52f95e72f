#pragma once
// A small HTTP/1.1 server for tests, listening on 127.0.0.1 on a free port, on a thread of
// its own. Each request is recorded and answered by the handler (by default the queued
// replies, in order, then 404). A reply may be delayed to provoke client time-outs; the
// server stops waiting at once when it is destroyed.
//
//   vt::test::LocalHttpServer server;
//   server.queueReply({200, envelope, "text/xml; charset=utf-8"});
//   auto r = vt::http::post(server.url("/service.asmx"), body);
//   EXPECT_EQ(server.requests().at(0).method, "POST");

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vt::test {

class LocalHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml; charset=utf-8";
        int delayMs = 0; // wait before answering
        // Sends the body again and again, without a length, until the client hangs up.
        bool endless = false;
    };
    using Handler = std::function<Reply(const Request&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString& path = QString()) const;
    // "127.0.0.1:<port>".
    QString hostAndPort() const;

    void queueReply(const Reply& reply);
    void setHandler(Handler handler);
    std::vector<Request> requests() const;

private:
    void run();
    void serve(int client);
    bool waitOrStop(int ms) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::deque<Reply> replies_;
    Handler handler_;
    std::vector<Request> requests_;
    std::thread thread_;
};

} // namespace vt::test
