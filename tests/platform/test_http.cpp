// HTTP requests against a server of the test on 127.0.0.1.
#include "platform/http/Http.h"
#include "tests/support/LocalHttpServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using vt::test::LocalHttpServer;

// The reply is queued before the post because the call returns only once the answer is in. The
// server's list of received requests is read afterwards, so the test checks both directions: what
// came back and what went out.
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
    // Stops the test here on a wrong count, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, QByteArray("POST"));
    EXPECT_EQ(requests[0].target, QByteArray("/a/b?x=1"));
    EXPECT_EQ(requests[0].body, QByteArray("payload"));
    // The name was sent as "SOAPAction" and is looked up in lower case. The quotes belong to the
    // header's value and must arrive with it.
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
    // With an Expect header a client waits for an interim answer before it sends the body. Its
    // absence means the 200000 bytes go out without that round trip.
    EXPECT_TRUE(server.requests().at(0).header("Expect").isEmpty());
}

TEST(Http, GetAndErrorStatusesAreAnswersNotFailures)
{
    LocalHttpServer server;
    server.queueReply({404, "missing", "text/plain", 0});
    const auto r = vt::http::get(server.url("/nothing"));
    // ok() tells that an answer arrived, not that the server agreed. Callers must look at the
    // status for a 404.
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
    // The bound lies between the 300 ms time out and the reply's delay of 5000: wide enough for a
    // busy machine, yet a call that waited for the reply would fail.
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
        // The server lives only in this block. Its port, copied out, was valid a moment ago and
        // has no listener once the block ends.
        LocalHttpServer closed;
        port = closed.port();
    }
    const auto r = vt::http::get(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
    // A failed connection must stay distinguishable from a time out.
    EXPECT_FALSE(r.timedOut);
}

TEST(Http, AnswersPastTheSizeLimitFailCleanly)
{
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        qint64 limit; // 0: the default
        bool refused;
    };
    // Sent over and over with no length announced, so the refusal can only come from counting
    // bytes as they arrive.
    const QByteArray chunk(64 * 1024, 'x');
    const Case cases[] = {
        {"endless answer without a length", {200, chunk, "text/xml", 0, true}, 0, true},
        {"announced length over a per-call limit", {200, QByteArray(300000, 'y'), "text/xml", 0}, 100000, true},
        {"exactly the per-call limit", {200, QByteArray(100000, 'z'), "text/xml", 0}, 100000, false},
        {"larger than the default, allowed per call",
         {200, QByteArray(6 * 1024 * 1024, 'w'), "text/xml", 0},
         8 * 1024 * 1024,
         false},
    };
    for (const Case& c : cases) {
        LocalHttpServer server;
        server.queueReply(c.reply);
        vt::http::Options options;
        // Longer than the 10000 ms checked below, so a call that only ends by its time out fails
        // that check too.
        options.timeoutMs = 20000;
        if (c.limit > 0)
            options.maxBodyBytes = c.limit;
        QElapsedTimer clock;
        clock.start();
        const auto r = vt::http::get(server.url("/big"), {}, options);
        EXPECT_LT(clock.elapsed(), 10000) << c.name;
        EXPECT_EQ(r.ok(), !c.refused) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.tooLarge, c.refused) << c.name;
        EXPECT_FALSE(r.timedOut) << c.name;
        if (c.refused) {
            // No part of a refused answer is handed over.
            EXPECT_TRUE(r.body.isEmpty()) << c.name;
            EXPECT_TRUE(r.error.contains(QStringLiteral("tamaño máximo"))) << r.error.toStdString();
        } else {
            EXPECT_EQ(r.body.size(), c.reply.body.size()) << c.name;
        }
    }
}

// Only the list of allowed protocols is computed; no request is made. A start on https allows
// https alone, while one on http may also move up to https. Leading blanks and capitals must not
// turn an https address into the looser case.
TEST(Http, RedirectsNeverLeaveHttpsForHttp)
{
    struct Case {
        const char* url;
        const char* allowed;
    };
    const Case cases[] = {
        {"https://ex.cl/a", "https"},
        {" HTTPS://ex.cl/a", "https"},
        {"http://ex.cl/a", "http,https"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vt::http::redirectProtocols(QString::fromLatin1(c.url)), QByteArray(c.allowed)) << c.url;
}
