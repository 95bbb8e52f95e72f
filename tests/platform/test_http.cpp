// HTTP requests against a server of the test on 127.0.0.1.
#include "platform/http/Http.h"
#include "tests/support/LocalHttpServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using vt::test::LocalHttpServer;

TEST(Http, PostSendsBodyAndHeadersAndReturnsTheAnswer)
{
    LocalHttpServer server;
    server.queueReply({201, "<ok/>", "text/xml", 0});
    const auto r = vt::http::post(server.url("/a/b?x=1"), "payload", {{"SOAPAction", "\"urn:x\""}});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, QByteArray("<ok/>"));
    EXPECT_EQ(r.contentType, QByteArray("text/xml"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, QByteArray("POST"));
    EXPECT_EQ(requests[0].target, QByteArray("/a/b?x=1"));
    EXPECT_EQ(requests[0].body, QByteArray("payload"));
    EXPECT_EQ(requests[0].header("soapaction"), QByteArray("\"urn:x\""));
}

TEST(Http, LargeBodiesGoInOneRequest)
{
    LocalHttpServer server;
    server.queueReply({200, "ok", "text/plain", 0});
    const QByteArray big(200000, 'x');
    const auto r = vt::http::post(server.url("/upload"), big);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(server.requests().at(0).body.size(), big.size());
    EXPECT_TRUE(server.requests().at(0).header("Expect").isEmpty());
}

TEST(Http, GetAndErrorStatusesAreAnswersNotFailures)
{
    LocalHttpServer server;
    server.queueReply({404, "missing", "text/plain", 0});
    const auto r = vt::http::get(server.url("/nothing"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(server.requests().at(0).method, QByteArray("GET"));
}

TEST(Http, SlowServerEndsInATimeOut)
{
    LocalHttpServer server;
    server.queueReply({200, "late", "text/plain", 5000});
    vt::http::Options options;
    options.timeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    const auto r = vt::http::get(server.url("/slow"), {}, options);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.body.isEmpty());
}

TEST(Http, NoServerIsAFailureWithText)
{
    int port = 0;
    {
        LocalHttpServer closed;
        port = closed.port();
    }
    const auto r = vt::http::get(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(r.timedOut);
}
