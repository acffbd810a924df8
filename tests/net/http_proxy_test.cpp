/*
 * Fetches a feed from a loopback origin through a running proxy and checks when the proxy passes
 * the request on and when it answers 407 itself. One test gives the proxy and its credentials
 * through the connection settings, the other through the http_proxy and no_proxy variables. Each
 * case starts a fresh exchange, waits for its Finished or Failed signal and reads the status from
 * the received bytes. The origin lives across the cases of a test, so its request list at the end
 * shows which of them got through.
 */
#include "net/HttpExchange.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "support/LoopbackHttpServer.h"

#include "SquidSuite.h"

#include <memory>

namespace vorda {

using Server = LoopbackHttpServer;

// Requests through a real proxy that asks for Basic credentials.
using SquidTest = SquidSuite;

TEST_F(SquidTest, CredentialsDecideBetweenTheReplyAnd407) {
    ASSERT_TRUE(startError.empty()) << startError;
    Server origin([](const std::string&) {
        return Server::Fixed("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss>origin</rss>");
    });
    const struct {
        // The password holds a space and a colon on purpose. Basic credentials are user and
        // password joined by a colon, so this one has to survive a second colon.
        const char *User, *Password;
        int Status;
    } cases[] = {
        {"vorda", "pa ss:word", 200},
        {"vorda", "wrong", 407},
        {"", "", 407},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.User) + "/" + c.Password);
        ConnectionSettings s;
        // The proxy is named by hand here, so ProxyAuto is off; the environment test below leaves
        // the settings at their defaults instead.
        s.ProxyAuto = false;
        s.ProxyEnabled = true;
        s.ProxyHost = "127.0.0.1";
        s.ProxyPort = squid->Port();
        s.ProxyUser = c.User;
        s.ProxyPassword = c.Password;

        HttpExchange exchange;
        bool done = false, failed = false;
        QObject::connect(&exchange, &HttpExchange::Finished, [&] { done = true; });
        QObject::connect(&exchange, &HttpExchange::Failed,
                         [&](HttpExchange::Stage, int, const QString&) { failed = true; });
        exchange.Start(FeedRequest("http://" + origin.HostPort() + "/feed.xml", ""), s);
        // Waiting for either signal lets a failure end the wait at once instead of using up the 30
        // seconds.
        ASSERT_TRUE(WaitFor([&] { return done || failed; }, 30000));
        // A 407 also arrives through Finished: over plain http the proxy's refusal is an ordinary
        // reply, told apart only by its status.
        ASSERT_TRUE(done);
        const FeedReplyDef reply = ReadFeedReply(exchange.Received());
        EXPECT_EQ(reply.Status, c.Status) << exchange.Received().substr(0, 200);
        if (c.Status == 200) {
            EXPECT_EQ(reply.Body, "<rss>origin</rss>");
        }
    }
    // Only the authorised request reached the origin, without a proxy header.
    const std::vector<std::string> requests = origin.Requests();
    // Stops the test unless there is exactly one request, because the lines below index the first
    // one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].starts_with("GET /feed.xml HTTP/1.1\r\n")) << requests[0];
    EXPECT_EQ(requests[0].find("Proxy-Authorization"), std::string::npos);
}

// The proxy from the environment: the credentials in its address answer the proxy's question,
// and no_proxy keeps loopback hosts direct (the proxy would refuse the wrong password).
TEST_F(SquidTest, EnvironmentProxyCredentialsAndNoProxy) {
    ASSERT_TRUE(startError.empty()) << startError;
    Server origin([](const std::string&) {
        return Server::Fixed("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss>origin</rss>");
    });
    // Each case puts its credentials in front of this. They are percent-encoded there:
    // pa%20ss%3Aword stands for "pa ss:word".
    const std::string proxy = "127.0.0.1:" + std::to_string(squid->Port()) + "/";
    const struct {
        std::string Address;
        // Null means that no_proxy is removed from the environment, not set to an empty value.
        const char* NoProxy;
        int Status;
    } cases[] = {
        {"http://vorda:pa%20ss%3Aword@" + proxy, nullptr, 200},
        {"http://vorda:wrong@" + proxy, nullptr, 407},
        {"http://vorda:wrong@" + proxy, "example.org, 127.0.0.0/8", 200},
        {"http://vorda:wrong@" + proxy, "localhost,127.0.0.1", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address + " / " + (c.NoProxy ? c.NoProxy : "-"));
        setenv("http_proxy", c.Address.c_str(), 1);
        // Unsetting matters as much as setting: a value left by the machine would send the first
        // cases past the proxy.
        c.NoProxy ? setenv("no_proxy", c.NoProxy, 1) : unsetenv("no_proxy");
        HttpExchange exchange;
        bool done = false, failed = false;
        QObject::connect(&exchange, &HttpExchange::Finished, [&] { done = true; });
        QObject::connect(&exchange, &HttpExchange::Failed,
                         [&](HttpExchange::Stage, int, const QString&) { failed = true; });
        exchange.Start(FeedRequest("http://" + origin.HostPort() + "/feed.xml", ""), ConnectionSettings{});
        ASSERT_TRUE(WaitFor([&] { return done || failed; }, 30000));
        ASSERT_TRUE(done);
        EXPECT_EQ(ReadFeedReply(exchange.Received()).Status, c.Status) << exchange.Received().substr(0, 200);
    }
    unsetenv("http_proxy");
    unsetenv("no_proxy");
    // Three of the four cases arrive: one through the proxy and two directly. The 407 was answered
    // by the proxy alone.
    EXPECT_EQ(origin.Requests().size(), 3u);
}

} // namespace vorda
