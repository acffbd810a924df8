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
        ASSERT_TRUE(WaitFor([&] { return done || failed; }, 30000));
        ASSERT_TRUE(done);
        const FeedReplyDef reply = ReadFeedReply(exchange.Received());
        EXPECT_EQ(reply.Status, c.Status) << exchange.Received().substr(0, 200);
        if (c.Status == 200) {
            EXPECT_EQ(reply.Body, "<rss>origin</rss>");
        }
    }
    // Only the authorised request reached the origin, without a proxy header.
    const std::vector<std::string> requests = origin.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].starts_with("GET /feed.xml HTTP/1.1\r\n")) << requests[0];
    EXPECT_EQ(requests[0].find("Proxy-Authorization"), std::string::npos);
}

} // namespace vorda
