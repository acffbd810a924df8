/*
 * Drives HttpExchange against loopback servers, over TLS and plain HTTP, and checks what it
 * accepts as well as the stage, code and text it fails with. FetchWith runs one exchange to its
 * end and gathers its signals in an Outcome; the Fetch methods of HttpsTest first hand the
 * exchange the options that trust the test's own authority. The certificates are made once for the
 * suite, and setup errors are kept as text that SetUp reports. TunnelTest builds on this with a
 * TLS origin and a proxy shared by its tests. The servers' request lists then show what really
 * went out, above all that a refused exchange sent nothing further.
 */
#include "net/HttpExchange.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "support/LoopbackHttpServer.h"
#include "support/SquidProxy.h"
#include "support/TestCertificates.h"

#include "HttpTestLoop.h"

#include <memory>
#include <string>

namespace vorda {

using Server = LoopbackHttpServer;
using Stage = HttpExchange::Stage;
using namespace std::chrono_literals;

namespace {

// How one exchange ended.
struct Outcome {
    // If neither this nor Failed is set, the wait in FetchWith ran out. Reply is filled only on
    // Finished; FailedAt, Code and Message only on Failed.
    bool Finished = false;
    bool Failed = false;
    Stage FailedAt{};
    int Code = 0;
    std::string Message;
    std::string Reply;
    // Counts over the whole exchange, so a redirect chain that is followed adds one for each new
    // connection.
    int ConnectedEvents = 0;
};

ConnectionSettings Direct() {
    ConnectionSettings s;
    s.ProxyAuto = false;
    return s;
}

// Runs the exchange until it finishes or fails, for at most 20 seconds. The exchange belongs to
// the caller and may be passed in again, which the tests that count redirects across attempts rely
// on.
Outcome FetchWith(HttpExchange& exchange, const HttpRequestDef& request, const ConnectionSettings& settings) {
    Outcome out;
    const auto finished = QObject::connect(&exchange, &HttpExchange::Finished, [&] {
        out.Finished = true;
        out.Reply = exchange.Received();
    });
    const auto failed =
        QObject::connect(&exchange, &HttpExchange::Failed, [&](Stage stage, int code, const QString& message) {
            out.Failed = true;
            out.FailedAt = stage;
            out.Code = code;
            out.Message = message.toStdString();
        });
    const auto connected = QObject::connect(&exchange, &HttpExchange::Connected, [&] { ++out.ConnectedEvents; });
    exchange.Start(request, settings);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a wait that runs out is
    // recorded here and the caller's own checks on the outcome stop the test.
    EXPECT_TRUE(SocketTest::WaitFor([&] { return out.Finished || out.Failed; }, 20000));
    // The handlers hold references to the local outcome. Left connected, they would write to a
    // dead object when the same exchange is started again.
    QObject::disconnect(finished);
    QObject::disconnect(failed);
    QObject::disconnect(connected);
    return out;
}

std::string Body(const Outcome& out) {
    return std::string(BlankLineReplyBody(out.Reply));
}

// The head gives no length, so the body ends where the connection does. Over TLS such a reply
// counts as whole only with a close notice.
Server::Reply Ok(const std::string& body) {
    return Server::Fixed("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + body);
}

// The location goes into the header unchanged, so a test can pass a full address or a relative one
// such as "../feeds/rss.xml?page=1".
Server::Reply Redirect(int status, const std::string& location) {
    return Server::Fixed("HTTP/1.0 " + std::to_string(status) + " Moved\r\nLocation: " + location + "\r\n\r\n");
}

} // namespace

// Every test here trusts the test's own authority through the options its
// exchanges are given, and only through them.
struct HttpsTest : SocketTest {
    // A failure is stored instead of asserted here, so that SetUp can report it for each test. A
    // derived suite that hides this function has to call it itself, as TunnelTest does.
    static void SetUpTestSuite() {
        SocketTest::SetUpTestSuite();
        certs = std::make_unique<TestCertificates>();
        if (!certs->Create())
            setupError = certs->Error();
    }
    static void TearDownTestSuite() { certs.reset(); }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the
    // certificates without checking them. TunnelTest stores its proxy and origin trouble in the
    // same text, which makes this check cover both suites.
    void SetUp() override {
        ASSERT_TRUE(setupError.empty()) << setupError;
        TrustTestAuthority();
    }

    // Replaces Trusted as a whole: time limits from an earlier call are gone unless they are
    // passed again. The authority is added to whatever options come in, so limits and trust can be
    // combined.
    void TrustTestAuthority(ConnectionOptions options = {}) {
        options.ExtraAuthorities = certs->AuthorityPem();
        Trusted = options;
    }
    // Trusted is applied at every call, so a test that changes or clears it affects the next
    // fetch, even on an exchange already used.
    Outcome Fetch(HttpExchange& exchange, const HttpRequestDef& request,
                  const ConnectionSettings& settings = Direct()) {
        exchange.SetOptions(Trusted);
        return FetchWith(exchange, request, settings);
    }
    // Takes a new exchange each time, so no redirect count carries over from an earlier fetch.
    Outcome Fetch(const std::string& address, const ConnectionSettings& settings = Direct()) {
        HttpExchange exchange;
        return Fetch(exchange, FeedRequest(address, ""), settings);
    }
    // Pairs a certificate with the common key. The 1024-bit certificate has a key file of its own
    // and cannot go through here.
    static Server::TlsFiles Tls(const std::string& certificate) { return {certificate, certs->Key()}; }

    static inline std::unique_ptr<TestCertificates> certs;
    static inline std::string setupError;
    ConnectionOptions Trusted; // what the exchanges of the test are given
};

TEST_F(HttpsTest, OnlyAValidCertificateForTheHostIsAccepted) {
    const struct {
        const char* Name;
        std::string Certificate;
        // Otherwise a part of the expected message, searched for after the "Certificate error: "
        // prefix has been checked.
        std::string Reason; // empty: accepted
    } cases[] = {
        {"good", certs->Good(), ""},
        {"expired", certs->Expired(), "expired"},
        {"another host name", certs->OtherHost(), "host name"},
        {"self-signed", certs->SelfSigned(), "self-signed"},
        // Only the alt-names count: the common name 127.0.0.1 does not.
        {"the host only in the common name", certs->CommonNameBesideAltName(), "host name"},
        {"no alt-names at all", certs->CommonNameOnly(), "no subject alternative names"},
        {"signed with SHA-1", certs->Sha1Signed(), "signed with SHA-1, which is too weak"},
        {"a 1024-bit key", certs->WeakKey(), "key is too weak (1024 bits)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The server offers even the weak ones; the program must refuse them.
        const Server::TlsFiles files{c.Certificate,
                                     c.Certificate == certs->WeakKey() ? certs->WeakKeyFile() : certs->Key()};
        Server server([](const std::string&) { return Ok("<rss>secure</rss>"); }, files, 0, Server::Security::Low);
        const Outcome out = Fetch(server.Address("/feed.xml"));
        if (c.Reason.empty()) {
            ASSERT_TRUE(out.Finished) << out.Message;
            EXPECT_EQ(Body(out), "<rss>secure</rss>");
            ASSERT_EQ(server.Requests().size(), 1u);
            // The request is compared whole, so any header added to or dropped from a direct feed
            // request shows up here.
            EXPECT_EQ(server.Requests()[0], "GET /feed.xml HTTP/1.0\r\nHost: " + server.HostPort() +
                                                "\r\nUser-Agent: " + UserAgent() + "\r\n\r\n");
            continue;
        }
        ASSERT_TRUE(out.Failed);
        EXPECT_EQ(out.FailedAt, Stage::Security);
        EXPECT_EQ(out.Code, ClientSocket::CertificateError);
        EXPECT_TRUE(out.Message.starts_with("Certificate error: ")) << out.Message;
        EXPECT_NE(out.Message.find(c.Reason), std::string::npos) << out.Message;
        EXPECT_TRUE(server.Requests().empty()) << "nothing is sent over a connection that failed its check";
    }

    // The good certificate too is refused once the test authority is not trusted.
    Trusted = {};
    Server server([](const std::string&) { return Ok("x"); }, Tls(certs->Good()));
    const Outcome out = Fetch(server.Address("/"));
    ASSERT_TRUE(out.Failed);
    EXPECT_TRUE(out.Message.starts_with("Certificate error: ")) << out.Message;
}

// The name of the address goes out as the server name (none for an address
// given as a number) and is the name the certificate must carry.
TEST_F(HttpsTest, TheHostNameIsSentAsServerName) {
    Server server([](const std::string&) { return Ok("<rss>named</rss>"); }, Tls(certs->Good()));
    // One server with one certificate answers both rounds, so the good certificate has to carry
    // the name as well as the number.
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        const Outcome out = Fetch("https://" + host + ":" + std::to_string(server.Port()) + "/");
        ASSERT_TRUE(out.Finished) << out.Message;
        EXPECT_EQ(Body(out), "<rss>named</rss>");
        ASSERT_FALSE(server.ServerNames().empty());
        // The list gets an entry for each handshake, an empty one when no name was sent. Without
        // that, the second round would still find "localhost" at the back.
        EXPECT_EQ(server.ServerNames().back(), host == "localhost" ? host : "");
    }
}

TEST_F(HttpsTest, RedirectChainFromHttpToHttpsWithARelativeLocation) {
    Server secure(
        [](const std::string& request) {
            // The relative location is resolved against the directory of this path: from /news/v2/
            // the ".." leads to /news/, which gives /news/feeds/rss.xml?page=1. The query is kept.
            if (request.starts_with("GET /news/v2/start "))
                return Redirect(302, "../feeds/rss.xml?page=1");
            return Ok("<rss>final</rss>");
        },
        Tls(certs->Good()));
    // The handler asks the secure server for its address when a request comes in, so that server
    // is declared first and outlives this one.
    Server plain([&](const std::string&) { return Redirect(301, secure.Address("/news/v2/start")); });

    const Outcome out = Fetch(plain.Address("/old.xml"));
    ASSERT_TRUE(out.Finished) << out.Message;
    EXPECT_EQ(Body(out), "<rss>final</rss>");
    // One connection to the plain server and two to the secure one: the second request to the same
    // host opens a connection of its own.
    EXPECT_EQ(out.ConnectedEvents, 3);
    ASSERT_EQ(plain.Requests().size(), 1u);
    const std::vector<std::string> requests = secure.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("GET /news/v2/start HTTP/1.0\r\nHost: " + secure.HostPort() + "\r\n"));
    EXPECT_TRUE(requests[1].starts_with("GET /news/feeds/rss.xml?page=1 HTTP/1.0\r\n")) << requests[1];
}

TEST_F(HttpsTest, RefusedRedirects) {
    Server plain([](const std::string&) { return Ok("<rss>plain</rss>"); });
    Server loop([](const std::string&) { return Redirect(307, "/again"); });
    Server downgrade([&](const std::string&) { return Redirect(301, plain.Address("/feed.xml")); }, Tls(certs->Good()));
    // The carriage return after /next has no line feed, so the X-Injected text stays part of the
    // location's value. Passed on into the next request, such a byte could start a header line
    // there.
    Server injecting([](const std::string&) {
        return Server::Fixed("HTTP/1.0 302 Found\r\nLocation: /next\rX-Injected: 1\r\n\r\n");
    });
    const struct {
        const char* Name;
        const Server& Target;
        std::string Message;
        // A followed redirect costs one more request. The loop therefore sees the first request
        // plus MaxRedirectsInRow followed ones, and the redirect after those is refused. The other
        // two stop after their first reply.
        size_t Requests;
    } cases[] = {
        {"a loop ends after five redirects", loop, "Too many redirects", 1 + MaxRedirectsInRow},
        {"https to http", downgrade, "Redirect from https to http refused", 1},
        {"control bytes in the location", injecting, "Redirect refused: control characters in the location", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t before = c.Target.Requests().size();
        const Outcome out = Fetch(c.Target.Address("/feed.xml"));
        ASSERT_TRUE(out.Failed);
        EXPECT_EQ(out.FailedAt, Stage::Redirect);
        EXPECT_EQ(out.Message, c.Message);
        EXPECT_EQ(c.Target.Requests().size() - before, c.Requests);
    }
    // The target of the refused downgrade was not even asked.
    EXPECT_TRUE(plain.Requests().empty());
}

// In Report mode a redirect ends the exchange as Finished, and the caller fetches the kept target
// itself. The count lives in the exchange, so the same object has to be used for all attempts.
TEST_F(HttpsTest, ReportModeKeepsTheTargetAndCountsAcrossAttempts) {
    Server loop([](const std::string&) { return Redirect(302, "next.xml"); }, Tls(certs->Good()));
    HttpExchange exchange;
    exchange.SetRedirectMode(HttpExchange::RedirectMode::Report);
    std::string address = loop.Address("/dir/feed.xml");
    for (int attempt = 0; attempt < MaxRedirectsInRow; ++attempt) {
        SCOPED_TRACE(attempt);
        const Outcome out = Fetch(exchange, FeedRequest(address, ""));
        ASSERT_TRUE(out.Finished) << out.Message;
        EXPECT_EQ(ReadFeedReply(out.Reply).Result, FeedReplyDef::Outcome::Redirect);
        // "next.xml" replaces the last part of the path. From /dir/feed.xml and from /dir/next.xml
        // alike this gives /dir/next.xml, so the expectation is the same for each attempt.
        EXPECT_EQ(exchange.RedirectTarget(), loop.Address("/dir/next.xml"));
        address = exchange.RedirectTarget();
    }
    // The loop has used up the permitted redirects, so the next one fails even though each was a
    // separate fetch.
    const Outcome last = Fetch(exchange, FeedRequest(address, ""));
    ASSERT_TRUE(last.Failed);
    EXPECT_EQ(last.Message, "Too many redirects");
    // The feed's own address starts a new count.
    EXPECT_TRUE(Fetch(exchange, FeedRequest(loop.Address("/dir/feed.xml"), "")).Finished);
}

TEST_F(HttpsTest, ChunkedRepliesAreDecoded) {
    Server server(
        [](const std::string&) {
            // Chunk sizes are hexadecimal: 6 covers "<rss>c", B the 11 bytes of "hunked</rss" and
            // 1 the last ">". Sent nine bytes at a time, the size lines and the data are also cut
            // across arrivals.
            return Server::Pieces("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                  "6\r\n<rss>c\r\nB\r\nhunked</rss\r\n1\r\n>\r\n0\r\n\r\n",
                                  9, 5ms);
        },
        Tls(certs->Good()));
    const Outcome out = Fetch(server.Address("/"));
    ASSERT_TRUE(out.Finished) << out.Message;
    // The Transfer-Encoding header is gone along with the chunk sizes, so whoever reads the stored
    // reply does not take the body for chunked again.
    EXPECT_EQ(out.Reply, "HTTP/1.1 200 OK\r\n\r\n<rss>chunked</rss>");
}

// A TLS connection closed without the close notice may have been cut by anyone
// on the path: only a reply whose head says where it ends is taken then.
TEST_F(HttpsTest, AConnectionCutWithoutTheCloseNoticeKeepsOnlyWholeReplies) {
    const struct {
        const char* Name;
        std::string Reply;
        // A close notice does not make a short reply whole: the case with 5 of 50 bytes sends one
        // and fails all the same. Without one, a met Content-Length or the final zero chunk is
        // enough.
        bool CloseNotice;
        std::string Outcome; // the body finished with, or the error text
    } cases[] = {
        {"no length, close notice", "HTTP/1.0 200 OK\r\n\r\n<rss>whole</rss>", true, "<rss>whole</rss>"},
        {"no length, cut", "HTTP/1.0 200 OK\r\n\r\n<rss>wh", false,
         "The reply ended after 7 bytes without the secure connection's close notice"},
        {"length met, cut after it", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n<rss>", false, "<rss>"},
        {"short of the length, close notice", "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\n<rss>", true,
         "The reply ended after 5 of 50 bytes"},
        {"last chunk, cut after it", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", false,
         "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Server server(
            [&](const std::string&) {
                Server::Reply reply = Server::Fixed(c.Reply);
                reply.WithoutCloseNotice = !c.CloseNotice;
                return reply;
            },
            Tls(certs->Good()));
        const Outcome out = Fetch(server.Address("/feed.xml"));
        // The expected text picks the branch: error texts start with these words, anything else is
        // the body of a finished exchange.
        if (c.Outcome.starts_with("The reply ended")) {
            ASSERT_TRUE(out.Failed);
            EXPECT_EQ(out.FailedAt, Stage::Reply);
            EXPECT_EQ(out.Message, c.Outcome);
            continue;
        }
        ASSERT_TRUE(out.Finished) << out.Message;
        EXPECT_EQ(Body(out), c.Outcome);
    }
}

TEST_F(HttpsTest, SilentAndTricklingServersEndWithinTheBound) {
    const struct {
        const char* Name;
        Server::Reply Reply;
        bool Tls;
        // Silence limits the quiet time between bytes, Total the whole exchange. In the last case
        // a byte every 100 ms stays well below the 700 ms of silence, but the 119 bytes would take
        // about 12 seconds, so the total of 1000 ms ends it. In the others 150 ms of silence comes
        // long before the 5 seconds.
        std::chrono::milliseconds Silence, Total;
        int Code;
    } cases[] = {
        {"accepts and says nothing", Server::Silent(10s), false, 150ms, 5s, ClientSocket::SilenceTimeoutError},
        {"TLS, then nothing", Server::Silent(10s), true, 150ms, 5s, ClientSocket::SilenceTimeoutError},
        {"a byte now and then", Server::Pieces("HTTP/1.0 200 OK\r\n\r\n" + std::string(100, 'x'), 1, 100ms), false,
         700ms, 1000ms, ClientSocket::TotalTimeoutError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ConnectionOptions bounds;
        bounds.SilenceLimit = c.Silence;
        bounds.TotalLimit = c.Total;
        TrustTestAuthority(bounds);
        Server server([&](const std::string&) { return c.Reply; }, c.Tls ? Tls(certs->Good()) : Server::TlsFiles{});
        HttpExchange exchange;
        const Outcome out = Fetch(exchange, FeedRequest(server.Address("/"), ""));
        ASSERT_TRUE(out.Failed);
        EXPECT_EQ(out.FailedAt, Stage::Timeout);
        EXPECT_EQ(out.Code, c.Code) << out.Message;
        EXPECT_TRUE(out.Message.starts_with("Timed out: ")) << out.Message;
        // A timed-out exchange must be idle again, not still waiting for the server, which would
        // go on for seconds.
        EXPECT_FALSE(exchange.Busy());
    }

    // A socket outside an exchange waits for its peer as long as it likes (the
    // Exercise Time slave listens for a master that may say nothing for hours).
    ConnectionOptions bounds;
    bounds.SilenceLimit = 100ms;
    bounds.TotalLimit = 150ms;
    TrustTestAuthority(bounds);
    Server silent([](const std::string&) { return Server::Silent(10s); });
    ClientSocket waiting;
    // The socket gets the very limits that end an exchange, so the test shows that carrying them
    // in the options does not start the clock by itself.
    waiting.Options = Trusted;
    waiting.Host = silent.HostPort();
    bool failed = false;
    QObject::connect(&waiting, &ClientSocket::Failed, [&] { failed = true; });
    waiting.Open();
    // Proving that nothing happens takes the full 600 ms each time the test passes.
    EXPECT_FALSE(WaitFor([&] { return failed; }, 600)); // four times the longer bound
    // Rules out that the socket ended without a Failed signal, which the wait alone would not
    // notice.
    EXPECT_TRUE(waiting.Active());
    waiting.Close();
}

TEST_F(HttpsTest, APeerOnThisMachineIsRefusedWhenAskedTo) {
    Server server([](const std::string&) { return Ok("x"); });
    ClientSocket socket;
    socket.Host = server.HostPort();
    socket.RefuseThisMachinePeer = true;
    // Zero stands for "not failed yet", so the wait below ends as soon as an error code arrives.
    int code = 0;
    bool wrote = false;
    QObject::connect(&socket, &ClientSocket::Failed, [&](int c, const QString&) { code = c; });
    QObject::connect(&socket, &ClientSocket::Writable, [&] { wrote = true; });
    socket.Open();
    ASSERT_TRUE(WaitFor([&] { return code != 0; }));
    EXPECT_EQ(code, ClientSocket::LoopbackRefusedError);
    // Writable must not come before the refusal, since its receiver would start sending to the
    // refused peer.
    EXPECT_FALSE(wrote);
}

TEST_F(HttpsTest, AProxyThatClosesBeforeTheTunnelIsOpenGivesAReason) {
    const struct {
        const char* Reply;
        // The status is kept even when the reply breaks off, hence 200 beside a failure: a 200
        // line opens no tunnel until the blank line ends the head. A refusing status gives its own
        // line as the message, and a close without a byte leaves 0.
        int Code;
        std::string Message;
    } cases[] = {
        {"HTTP/1.1 200 OK", 200, "Proxy closed the connection before the tunnel was open"},
        {"HTTP/1.1 200 OK\r\n", 200, "Proxy closed the connection before the tunnel was open"},
        {"HTTP/1.1 502 Bad Gateway\r\n", 502, "502 Bad Gateway"},
        {"", 0, "Proxy closed the connection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reply);
        Server proxy([&](const std::string&) {
            return *c.Reply ? Server::Fixed(c.Reply) : Server::Reply{{}, {}, true, {}, false};
        });
        ConnectionSettings s = Direct();
        s.ProxyEnabled = true;
        s.ProxyHost = "127.0.0.1";
        s.ProxyPort = proxy.Port();
        // The name is under .test, which is reserved and not found in public DNS. The exchange
        // must leave it to the proxy and not look it up first.
        const Outcome out = Fetch("https://feeds.vorda.test/rss", s);
        ASSERT_TRUE(out.Failed);
        EXPECT_EQ(out.FailedAt, Stage::Proxy);
        EXPECT_EQ(out.Code, c.Code);
        EXPECT_EQ(out.Message, c.Message);
        ASSERT_EQ(proxy.Requests().size(), 1u);
        // The address has no port, so 443, the default for https, goes into the CONNECT line.
        EXPECT_TRUE(proxy.Requests()[0].starts_with("CONNECT feeds.vorda.test:443 HTTP/1.1\r\n"));
    }
}

// https through the real proxy: a CONNECT tunnel with Basic credentials.
struct TunnelTest : HttpsTest {
    // The order matters: the origin needs the certificates, and the proxy is told the origin's
    // port. If the certificates failed, the rest is skipped and their error stays the one
    // reported.
    static void SetUpTestSuite() {
        HttpsTest::SetUpTestSuite();
        if (!setupError.empty())
            return;
        origin = std::make_unique<Server>([](const std::string&) { return Ok("<rss>through the tunnel</rss>"); },
                                          Tls(certs->Good()));
        squid = std::make_unique<SquidProxy>();
        // The port list governs tunnels: CONNECT to another port gets 403, while plain http
        // requests to other ports still pass. RemoteName is made known to the proxy alone.
        if (!squid->Start("vorda", "pa ss:word", {origin->Port()}, {RemoteName}))
            setupError = squid->Error();
    }
    // Takes things down in the reverse order of their creation, the certificates last.
    static void TearDownTestSuite() {
        squid.reset();
        origin.reset();
        HttpsTest::TearDownTestSuite();
    }
    // Reads the port of the running proxy, so it can be called only after the suite's setup has
    // succeeded.
    static ConnectionSettings ViaSquid(const char* user, const char* password) {
        ConnectionSettings s;
        s.ProxyAuto = false;
        s.ProxyEnabled = true;
        s.ProxyHost = "127.0.0.1";
        s.ProxyPort = squid->Port();
        s.ProxyUser = user;
        s.ProxyPassword = password;
        return s;
    }

    // A name only the proxy knows; it reaches a loopback server, but to the
    // program it is a host elsewhere.
    static constexpr const char* RemoteName = "feeds.vorda.test";

    // Shared by the tests of the suite, so its requests and server names add up from one test to
    // the next.
    static inline std::unique_ptr<Server> origin;
    static inline std::unique_ptr<SquidProxy> squid;
};

TEST_F(TunnelTest, CredentialsOpenTheTunnelOrGive407) {
    const struct {
        const char *User, *Password;
        int Status; // 0: reaches the origin
    } cases[] = {
        {"vorda", "pa ss:word", 0},
        {"vorda", "wrong", 407},
        {"", "", 407},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.User) + "/" + c.Password);
        HttpExchange exchange;
        const Outcome out =
            Fetch(exchange, FeedRequest(origin->Address("/feed.xml"), ""), ViaSquid(c.User, c.Password));
        // Holds for the refused cases too: the proxy was used even though no tunnel came about.
        EXPECT_TRUE(exchange.ViaProxy());
        if (c.Status == 0) {
            ASSERT_TRUE(out.Finished) << out.Message;
            EXPECT_EQ(Body(out), "<rss>through the tunnel</rss>");
            continue;
        }
        ASSERT_TRUE(out.Failed);
        // Here a 407 is a failure at the proxy stage. Over plain http the same status comes back
        // as a finished reply, because no tunnel has to be opened first.
        EXPECT_EQ(out.FailedAt, Stage::Proxy);
        EXPECT_EQ(out.Code, c.Status);
        EXPECT_TRUE(out.Message.starts_with("407 ")) << out.Message;
    }
    // Inside the tunnel the origin sees the direct form, without the proxy's credentials.
    const std::vector<std::string> requests = origin->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0],
              "GET /feed.xml HTTP/1.0\r\nHost: " + origin->HostPort() + "\r\nUser-Agent: " + UserAgent() + "\r\n\r\n");
}

TEST_F(TunnelTest, APortTheProxyDoesNotAllowIsRefused) {
    Server other([](const std::string&) { return Ok("x"); }, Tls(certs->Good()));
    // The credentials are the right ones, so the 403 can only be about the port.
    const Outcome out = Fetch(other.Address("/"), ViaSquid("vorda", "pa ss:word"));
    ASSERT_TRUE(out.Failed);
    EXPECT_EQ(out.FailedAt, Stage::Proxy);
    EXPECT_EQ(out.Code, 403) << out.Message;
    EXPECT_TRUE(other.Requests().empty());
}

// The rule depends on where the redirect comes from: the redirect chain test above moves between
// loopback servers and is followed, while here the feed's host counts as remote.
TEST_F(TunnelTest, ARemoteFeedCannotRedirectToThisMachine) {
    Server local([](const std::string&) { return Ok("<rss>a service of this machine</rss>"); });
    // The same machine written as a number, as a name and as an IPv6 address. The last one has no
    // test server behind it, so the refusal has to come from the address itself.
    const std::vector<std::string> targets = {"http://" + local.HostPort() + "/admin",
                                              "http://localhost:" + std::to_string(local.Port()) + "/",
                                              "http://[::1]:631/"};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        Server remote([&](const std::string&) { return Redirect(302, target); });
        const std::string address = "http://" + std::string(RemoteName) + ":" + std::to_string(remote.Port()) + "/rss";
        const Outcome out = Fetch(address, ViaSquid("vorda", "pa ss:word"));
        ASSERT_TRUE(out.Failed) << out.Reply.substr(0, 200);
        EXPECT_EQ(out.FailedAt, Stage::Redirect);
        EXPECT_EQ(out.Message, "Redirect to a local address refused");
        ASSERT_EQ(remote.Requests().size(), 1u) << "the remote name reached its server through the proxy";
    }
    EXPECT_TRUE(local.Requests().empty());
}

// Inside the tunnel the origin's name is sent and checked as on a direct
// connection: the origin's certificate does not carry the name only the proxy knows.
TEST_F(TunnelTest, TheOriginsNameIsSentAndCheckedInsideTheTunnel) {
    const std::string address = "https://" + std::string(RemoteName) + ":" + std::to_string(origin->Port()) + "/rss";
    // The shared origin has already seen requests from other tests, so only the difference counts.
    const size_t before = origin->Requests().size();
    const Outcome out = Fetch(address, ViaSquid("vorda", "pa ss:word"));
    ASSERT_TRUE(out.Failed);
    EXPECT_EQ(out.FailedAt, Stage::Security);
    EXPECT_EQ(out.Code, ClientSocket::CertificateError);
    EXPECT_TRUE(out.Message.starts_with("Certificate error: ")) << out.Message;
    EXPECT_NE(out.Message.find("host name"), std::string::npos) << out.Message;
    ASSERT_FALSE(origin->ServerNames().empty());
    // The name travels in the client's first handshake message, before the certificate comes back.
    // The origin has therefore recorded it although the check then failed.
    EXPECT_EQ(origin->ServerNames().back(), RemoteName);
    EXPECT_EQ(origin->Requests().size(), before);
}

} // namespace vorda
