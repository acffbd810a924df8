/*
 * Exercises HttpExchange end to end against loopback servers that answer with canned bytes and
 * record the requests they receive. A typical test builds a request, hooks the exchange's signals
 * to an ExchangeRun with Watch, calls Start and then waits with WaitFor until the run is done.
 * Checks then go two ways: the collected reply or error on the client side, and the exact request
 * text on the server side. Reply parsing by ReadFeedReply and BlankLineReplyBody runs afterwards
 * on the collected bytes, so an HTTP error status still counts as a finished exchange.
 */
#include "net/HttpExchange.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "support/LoopbackHttpServer.h"

#include "HttpTestLoop.h"

#include <QAbstractSocket>

#include <algorithm>
#include <string>

namespace vorda {

using namespace std::string_literals;
using Server = LoopbackHttpServer;

namespace {

// Outcome of one exchange as a test sees it.
struct ExchangeRun {
    bool Finished = false;
    bool Failed = false;
    // Stage, Code and Message are written only by the Failed handler, so they mean nothing until
    // Failed is true.
    HttpExchange::Stage Stage{};
    int Code = 0;
    int ConnectedEvents = 0;
    std::string Message;
    // Holds the running totals in the order they were signalled, not the size of each piece.
    std::vector<qint64> Progress;
    std::string Reply;

    // Waits test this rather than Finished, so that an unexpected failure ends the wait at once
    // and the following assertion reports it.
    bool Done() const { return Finished || Failed; }
};

// The handlers keep references to both arguments, so run has to stay alive for as long as the
// exchange can emit. Call this before Start, or early signals go unrecorded.
void Watch(HttpExchange& exchange, ExchangeRun& run) {
    QObject::connect(&exchange, &HttpExchange::Connected, [&run] { ++run.ConnectedEvents; });
    QObject::connect(&exchange, &HttpExchange::Progress, [&run](qint64 total) { run.Progress.push_back(total); });
    QObject::connect(&exchange, &HttpExchange::Finished, [&run, &exchange] {
        run.Finished = true;
        // The reply is copied inside the handler, so run.Reply is what a listener sees at the
        // moment Finished is emitted.
        run.Reply = exchange.Received();
    });
    QObject::connect(&exchange, &HttpExchange::Failed,
                     [&run](HttpExchange::Stage stage, int code, const QString& message) {
                         run.Failed = true;
                         run.Stage = stage;
                         run.Code = code;
                         run.Message = message.toStdString();
                     });
}

// Turns off only the automatic proxy choice and leaves the other settings at their defaults, so
// that the proxy setup of the machine running the tests doesn't reroute loopback requests.
ConnectionSettings Direct() {
    ConnectionSettings s;
    s.ProxyAuto = false;
    return s;
}

} // namespace

using HttpExchangeTest = SocketTest;

// Every row must end in Finished, even the 404 and the empty reply; telling Ok, Redirect and
// Failed apart is left to ReadFeedReply. The rows also cover padding around a Location value,
// heads ended by bare LFs and a NUL inside the body, which needs the s suffix to survive in the
// literal.
TEST_F(HttpExchangeTest, RepliesArriveWholeAndSplitByTheFeedRule) {
    using O = FeedReplyDef::Outcome;
    const std::string big(70000, 'x');
    const struct {
        const char* Name;
        Server::Reply Reply;
        O Outcome;
        std::string Detail; // body for Ok, target for Redirect, error text for Failed
    } cases[] = {
        {"200 with a body", Server::Fixed("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss/>"), O::Ok, "<rss/>"},
        {"302 with Location", Server::Fixed("HTTP/1.0 302 Found\r\nLocation:  http://b.example/n.xml \r\n\r\n"),
         O::Redirect, "http://b.example/n.xml"},
        {"301 with a relative Location", Server::Fixed("HTTP/1.0 301 Moved Permanently\r\nLocation: n.xml\r\n\r\n"),
         O::Redirect, "n.xml"},
        {"404", Server::Fixed("HTTP/1.0 404 Not Found\r\n\r\n"), O::Failed, "404 Not Found"},
        {"lone LF head end", Server::Fixed("HTTP/1.0 200 OK\nServer: t\n\nbody"), O::Ok, "body"},
        {"NUL in the body", Server::Fixed("HTTP/1.0 200 OK\r\n\r\nab\0cd"s), O::Ok, "ab\0cd"s},
        {"many small pieces",
         Server::Pieces("HTTP/1.0 200 OK\r\nA: b\r\n\r\n" + big, 7000, std::chrono::milliseconds(2)), O::Ok, big},
        {"closes without replying", Server::Reply{{}, {}, true}, O::Failed, "Empty reply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server for each row keeps its request list to that row alone, which the count of
        // one further down relies on.
        Server server([&](const std::string&) { return c.Reply; });
        HttpExchange exchange;
        // Report mode makes a redirect finish like any other reply. Without it the exchange would
        // follow the Location, and the 302 and 301 rows would not end with the redirect itself.
        exchange.SetRedirectMode(HttpExchange::RedirectMode::Report);
        ExchangeRun run;
        Watch(exchange, run);
        exchange.Start(FeedRequest("http://" + server.HostPort() + "/feed.xml", ""), Direct());
        ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
        ASSERT_TRUE(run.Finished);
        EXPECT_FALSE(exchange.Busy());

        std::string sent;
        for (const std::string& piece : c.Reply.Pieces)
            sent += piece;
        EXPECT_EQ(run.Reply, sent) << "every byte is collected, NUL included";
        EXPECT_EQ(run.ConnectedEvents, 1);
        // The row that closes without replying sends no bytes, so it has no last total to compare.
        if (!sent.empty()) {
            ASSERT_FALSE(run.Progress.empty());
            EXPECT_EQ(run.Progress.back(), static_cast<qint64>(sent.size()));
            // Totals may repeat but must not fall, and the last one equals the full reply size,
            // head included.
            EXPECT_TRUE(std::is_sorted(run.Progress.begin(), run.Progress.end()));
        }

        const FeedReplyDef feed = ReadFeedReply(run.Reply);
        EXPECT_EQ(feed.Result, c.Outcome);
        if (c.Outcome == O::Ok) {
            EXPECT_EQ(feed.Body, c.Detail);
        } else if (c.Outcome == O::Redirect) {
            EXPECT_EQ(feed.Location, c.Detail);
            const std::string resolved =
                c.Detail.starts_with("http") ? c.Detail : "http://" + server.HostPort() + "/" + c.Detail;
            EXPECT_EQ(exchange.RedirectTarget(), resolved);
        } else {
            EXPECT_EQ(feed.ErrorText, c.Detail);
        }

        // The host's own port is used, and the Host line keeps it as written.
        const std::vector<std::string> requests = server.Requests();
        // Exactly one request also proves that the redirect rows were not followed.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], "GET /feed.xml HTTP/1.0\r\nHost: " + server.HostPort() +
                                   "\r\nUser-Agent: " + UserAgent() + "\r\n\r\n");
    }
    // Index 6 is the "many small pieces" row. Adding or moving rows before it means changing this
    // index, which guards against the reply going out in one piece and the row testing nothing
    // special.
    EXPECT_GT(cases[6].Reply.Pieces.size(), 5u);
}

TEST_F(HttpExchangeTest, TwoSetCookieHeadersKeepTheSecondForTheNextRequest) {
    Server server([](const std::string&) {
        return Server::Fixed("HTTP/1.0 200 OK\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2; path=/\r\n\r\n<rss/>");
    });
    const std::string address = "http://" + server.HostPort() + "/f";
    std::string cookie;
    // The first pass sends an empty cookie and stores what the reply sets; the second pass sends
    // that value back.
    for (int fetch = 0; fetch < 2; ++fetch) {
        HttpExchange exchange;
        ExchangeRun run;
        Watch(exchange, run);
        exchange.Start(FeedRequest(address, cookie), Direct());
        ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
        ASSERT_TRUE(run.Finished);
        cookie = ReadFeedReply(run.Reply).Cookie.value_or("");
    }
    EXPECT_EQ(cookie, "b=2; path=/");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // An empty cookie must leave the header out altogether, not send it blank.
    EXPECT_EQ(requests[0].find("Cookie:"), std::string::npos);
    // The neighbouring line ends and User-Agent are part of the search, so this pins the whole
    // value, attributes included, and its place in the head. A merged "a=1; b=2" would not match.
    EXPECT_NE(requests[1].find("\r\nCookie: b=2; path=/\r\nUser-Agent: "), std::string::npos) << requests[1];
}

TEST_F(HttpExchangeTest, ManualProxyGetsTheAbsoluteFormWithCredentials) {
    Server proxy([](const std::string&) { return Server::Fixed("HTTP/1.0 200 OK\r\n\r\nvia proxy"); });
    ConnectionSettings s;
    s.ProxyAuto = false;
    s.ProxyEnabled = true;
    s.ProxyHost = "127.0.0.1";
    s.ProxyPort = proxy.Port();
    s.ProxyUser = "user";
    s.ProxyPassword = "pw";
    HttpExchange exchange;
    ExchangeRun run;
    Watch(exchange, run);
    // The .example domain is reserved and has no real host, so the reply can only come through the
    // proxy.
    exchange.Start(UpdateRequest("http://service.vorda.example", "/version/?ver=1.89"), s);
    // Checked before any waiting: the route must already be decided when Start returns.
    EXPECT_TRUE(exchange.ViaProxy());
    ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(BlankLineReplyBody(run.Reply), "via proxy");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    // The full comparison also pins that the request line carries the absolute address and that no
    // Host line is sent. The Basic value is base64 of user and password joined by a colon: 7
    // bytes, hence 12 characters with two of padding.
    EXPECT_EQ(proxy.Requests()[0], "GET http://service.vorda.example/version/?ver=1.89 HTTP/1.0\r\n"
                                   "Proxy-Authorization: Basic dXNlcjpwdw==\r\nUser-Agent: " +
                                       UserAgent() + "\r\n\r\n");
}

TEST_F(HttpExchangeTest, PostBodyIsWrittenWhole) {
    Server server([](const std::string&) { return Server::Fixed("HTTP/1.0 200 OK\r\n\r\nok"); });
    // Large enough that a single socket write may not take it all, so the rest has to follow in
    // later writes.
    const std::string body(200000, 'b');
    HttpExchange exchange;
    ExchangeRun run;
    Watch(exchange, run);
    exchange.Start(SyncRequest("http://" + server.HostPort(), "XX", body), Direct());
    ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
    ASSERT_TRUE(run.Finished);
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_TRUE(request.starts_with("POST / HTTP/1.0\r\nHost: " + server.HostPort() + "\r\n"));
    // Finding the blank line directly before the body shows that nothing was lost, repeated or
    // inserted at the join.
    EXPECT_TRUE(request.ends_with("\r\n\r\n" + body));
}

TEST_F(HttpExchangeTest, FailuresEndTheExchange) {
    // A port nobody listens on: take one from a server that is gone again.
    int closedPort = 0;
    {
        // The inner scope destroys the server before the connection attempt, leaving its port
        // closed.
        Server gone([](const std::string&) { return Server::Fixed(""); });
        closedPort = gone.Port();
    }
    HttpExchange refused;
    ExchangeRun run;
    Watch(refused, run);
    refused.Start(FeedRequest("http://127.0.0.1:" + std::to_string(closedPort) + "/", ""), Direct());
    ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
    EXPECT_TRUE(run.Failed);
    EXPECT_EQ(run.Stage, HttpExchange::Stage::Socket);
    // For socket failures Code carries the Qt socket error number.
    EXPECT_EQ(run.Code, static_cast<int>(QAbstractSocket::ConnectionRefusedError));
    EXPECT_FALSE(refused.Busy());

    // Nothing to connect to: the open itself fails.
    HttpExchange empty;
    // An address without a host fails synchronously: Start throws instead of emitting Failed, so
    // callers need to handle both paths. The exchange must not stay busy afterwards.
    EXPECT_THROW(empty.Start(FeedRequest("http:///feed.xml", ""), Direct()), SocketError);
    EXPECT_FALSE(empty.Busy());
}

TEST_F(HttpExchangeTest, ReplyPastTheLimitFailsInsteadOfGrowing) {
    Server server([](const std::string&) {
        return Server::Pieces("HTTP/1.0 200 OK\r\n\r\n" + std::string(50000, 'z'), 4096, std::chrono::milliseconds(0));
    });
    HttpExchange exchange;
    // Set before Start so that it covers the whole reply. The server offers 50019 bytes, a 19-byte
    // head plus 50000, about five times the limit.
    exchange.Socket().SetReceiveLimit(10000);
    ExchangeRun run;
    Watch(exchange, run);
    exchange.Start(FeedRequest("http://" + server.HostPort() + "/", ""), Direct());
    ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
    EXPECT_TRUE(run.Failed);
    EXPECT_EQ(run.Code, ClientSocket::ReplyTooLargeError);
    // Failing isn't enough; the bytes kept must also stay within the limit.
    EXPECT_LE(exchange.Received().size(), 10000u);
}

TEST_F(HttpExchangeTest, ThrowingHandlerDoesNotStopTheExchange) {
    Server server([](const std::string&) { return Server::Fixed("HTTP/1.0 200 OK\r\n\r\nfine"); });
    HttpExchange exchange;
    ExchangeRun run;
    Watch(exchange, run);
    // Qt calls slots in connection order, so the recording handlers from Watch run before these
    // throw. The exchange has to contain the exceptions and carry on to Finished.
    QObject::connect(&exchange, &HttpExchange::Connected, [] { throw std::runtime_error("handler failed"); });
    QObject::connect(&exchange, &HttpExchange::Progress, [](qint64) { throw std::runtime_error("handler failed"); });
    exchange.Start(FeedRequest("http://" + server.HostPort() + "/", ""), Direct());
    ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
    EXPECT_TRUE(run.Finished);
    EXPECT_EQ(run.Reply, "HTTP/1.0 200 OK\r\n\r\nfine");
}

TEST_F(HttpExchangeTest, AReplyIsTakenOnlyWholeAndDecoded) {
    // "<rss/>" compressed with gzip (its CRC checked too).
    const std::string gzip =
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xb3\x29\x2a\x2e\xd6\xb7\x03\x00\x67\x29\x28\xbd\x06\x00\x00\x00"s;
    const struct {
        const char* Name;
        std::string Reply;
        std::string Outcome; // the reply finished with, or the error text
    } cases[] = {
        {"cut short of its length", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<rss>",
         "The reply ended after 5 of 100 bytes"},
        {"a chunk size written 0x10",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0x10\r\n<rss>0123456789a\r\n0\r\n\r\n",
         "Broken chunked reply"},
        {"gzip", "HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 26\r\n\r\n" + gzip,
         "HTTP/1.0 200 OK\r\n\r\n<rss/>"},
    };
    // The chunk row carries exactly 16 data bytes, so a lenient hex parser that accepts the 0x
    // prefix would read it as valid; the row demands a failure. In the gzip row the finished reply
    // loses its Content-Encoding and Content-Length lines, since neither describes the decoded
    // body.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Server server([&](const std::string&) { return Server::Fixed(c.Reply); });
        HttpExchange exchange;
        ExchangeRun run;
        Watch(exchange, run);
        exchange.Start(FeedRequest(server.Address("/feed.xml"), ""), Direct());
        ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
        // An expected text starting with HTTP/ marks a row that must finish; any other text is the
        // error message of a row that must fail.
        if (c.Outcome.starts_with("HTTP/")) {
            ASSERT_TRUE(run.Finished) << run.Message;
            EXPECT_EQ(run.Reply, c.Outcome);
            continue;
        }
        ASSERT_TRUE(run.Failed);
        EXPECT_EQ(run.Stage, HttpExchange::Stage::Reply);
        EXPECT_EQ(run.Message, c.Outcome);
    }
}

// Two names of this machine stand for two hosts: 127.0.0.1 and localhost.
TEST_F(HttpExchangeTest, ARedirectTakesNoCookieAndNoFormToAnotherHost) {
    Server other([](const std::string&) { return Server::Fixed("HTTP/1.0 200 OK\r\n\r\nother"); });
    const std::string elsewhere = "http://localhost:" + std::to_string(other.Port()) + "/next";
    const std::string samehost = "http://127.0.0.1:" + std::to_string(other.Port()) + "/next";
    Server first([&](const std::string& request) {
        // A 307 keeps method and body, so following it with a form would pass the form on. The
        // target depends on whether the request contains /same.
        return Server::Fixed("HTTP/1.0 307 Temporary Redirect\r\nLocation: " +
                             std::string(request.find("/same") != std::string::npos ? samehost : elsewhere) +
                             "\r\n\r\n");
    });

    // A GET goes on without the cookie.
    HttpExchange feed;
    ExchangeRun run;
    Watch(feed, run);
    feed.Start(FeedRequest(first.Address("/rss"), "id=7"), Direct());
    ASSERT_TRUE(WaitFor([&] { return run.Done(); }));
    ASSERT_TRUE(run.Finished) << run.Message;
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_EQ(other.Requests()[0].find("Cookie:"), std::string::npos) << other.Requests()[0];
    EXPECT_NE(first.Requests()[0].find("Cookie: id=7\r\n"), std::string::npos);

    // A form is sent on to the same host only.
    for (const char* path : {"/", "/same"}) {
        SCOPED_TRACE(path);
        HttpExchange sync;
        ExchangeRun posted;
        Watch(sync, posted);
        // SyncRequest supplies the method and body; only the target is replaced, to pick which
        // redirect the first server gives.
        HttpRequestDef request = SyncRequest("http://" + first.HostPort(), "B", "service-id=secret");
        request.Address.Target = path;
        // The feed request above has already reached this server, so counts are compared with this
        // value: it stays at 1 for the refused form and rises to 2 for the one sent on.
        const size_t before = other.Requests().size();
        sync.Start(request, Direct());
        ASSERT_TRUE(WaitFor([&] { return posted.Done(); }));
        if (std::string(path) == "/") {
            ASSERT_TRUE(posted.Failed);
            EXPECT_EQ(posted.Stage, HttpExchange::Stage::Redirect);
            EXPECT_EQ(posted.Message, "Redirect to another host refused for a request with a body");
            EXPECT_EQ(other.Requests().size(), before);
        } else {
            // The two servers listen on different ports, yet the form goes through: the host name
            // decides, not the port.
            ASSERT_TRUE(posted.Finished) << posted.Message;
            ASSERT_EQ(other.Requests().size(), before + 1);
            EXPECT_TRUE(other.Requests().back().ends_with("service-id=secret"));
        }
    }
}

} // namespace vorda
