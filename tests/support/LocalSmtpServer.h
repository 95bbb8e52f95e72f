#pragma once
// A small SMTP server for tests, listening on 127.0.0.1 on a free port, on a thread of its own:
// it takes each message it is given and records it, optionally over TLS (from the first byte or
// after STARTTLS, with a certificate made for 127.0.0.1 at test time) and behind a logon.
//
//   vt::test::LocalSmtpServer server;                    // plain, no logon
//   ... send to 127.0.0.1:server.port() ...
//   EXPECT_EQ(server.mails().at(0).recipients.size(), 2);

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace vt::test {

// A self-signed certificate and key for 127.0.0.1 written into folder by "openssl req -x509";
// false when it could not be made.
bool makeTestCertificate(const QString& folder, QString& certFile, QString& keyFile);

class LocalSmtpServer {
public:
    enum class Tls { None, Implicit, StartTls };
    struct Options {
        Tls tls = Tls::None;
        QString certFile, keyFile; // for TLS
        QString user, password;    // when set, a logon (AUTH PLAIN) is required
        QStringList refused;       // recipients answered 550
    };
    struct Mail {
        QByteArray from;
        QList<QByteArray> recipients; // as given, without the angle brackets
        QByteArray data;              // the message without the closing dot
        QByteArray user;              // who logged on; empty without a logon
        bool overTls = false;
    };

    LocalSmtpServer();
    explicit LocalSmtpServer(const Options& options);
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    int port() const { return port_; }
    std::vector<Mail> mails() const;
    // Every line the clients sent, in order (passwords included: tests only).
    QList<QByteArray> commands() const;

private:
    void run();
    void serve(int client);

    Options options_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Mail> mails_;
    QList<QByteArray> commands_;
    void* context_ = nullptr; // SSL_CTX
    std::thread thread_;
};

} // namespace vt::test
