// Redirects that would reach this machine's own addresses or, from a public
// host, a private network. Runs in namespaces of its own (in_namespace.sh):
// 192.0.2.2 and fd00::2 are this machine's; 198.51.100.7 (remote.vorda.test)
// stands for a public server elsewhere and 10.9.8.7 (intranet.vorda.test) for
// an intranet one, so the exchange is told those two are not ours.
#include "base/AddressKinds.h"
#include "net/HttpExchange.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "support/LoopbackHttpServer.h"

#include "HttpTestLoop.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace vorda {

using Server = LoopbackHttpServer;
using Stage = HttpExchange::Stage;

namespace {

constexpr const char* RemoteAddress = "198.51.100.7";
constexpr const char* IntranetAddress = "10.9.8.7";

std::vector<std::string> OurAddresses() {
    std::vector<std::string> ours = InterfaceAddresses();
    std::erase_if(ours, [](const std::string& a) { return a == RemoteAddress || a == IntranetAddress; });
    return ours;
}

ConnectionSettings Direct() {
    ConnectionSettings s;
    s.ProxyAuto = false;
    return s;
}

Server::Reply Ok(const std::string& body) {
    return Server::Fixed("HTTP/1.0 200 OK\r\n\r\n" + body);
}

// The requests a server received; a name is checked by the address it
// connects to, so a refused connection may have been made, but carried nothing.
size_t RequestsSent(const Server& server) {
    const std::vector<std::string> requests = server.Requests();
    return static_cast<size_t>(
        std::count_if(requests.begin(), requests.end(), [](const std::string& r) { return !r.empty(); }));
}

struct Outcome {
    bool Finished = false;
    bool Failed = false;
    Stage FailedAt{};
    std::string Message;
};

Outcome Fetch(HttpExchange& exchange, const std::string& address) {
    Outcome out;
    const auto finished = QObject::connect(&exchange, &HttpExchange::Finished, [&] { out.Finished = true; });
    const auto failed = QObject::connect(&exchange, &HttpExchange::Failed, [&](Stage stage, int, const QString& m) {
        out.Failed = true;
        out.FailedAt = stage;
        out.Message = m.toStdString();
    });
    exchange.Start(FeedRequest(address, ""), Direct());
    EXPECT_TRUE(SocketTest::WaitFor([&] { return out.Finished || out.Failed; }));
    QObject::disconnect(finished);
    QObject::disconnect(failed);
    return out;
}

} // namespace

struct RedirectScopeTest : SocketTest {
    void SetUp() override {
        if (!std::getenv("VORDA_TEST_NAMESPACE"))
            GTEST_SKIP() << "needs network and mount namespaces of its own (in_namespace.sh)";
        const std::vector<std::string> all = InterfaceAddresses();
        ASSERT_NE(std::find(all.begin(), all.end(), "192.0.2.2"), all.end());
        ASSERT_NE(std::find(all.begin(), all.end(), "fd00::2"), all.end());
    }
};

TEST_F(RedirectScopeTest, ARemoteHostCannotLeadToThisMachineOrAPrivateNetwork) {
    Server own([](const std::string&) { return Ok("a service of this machine"); }, {}, 0, Server::Security::Default,
               "192.0.2.2");
    Server own6([](const std::string&) { return Ok("a service of this machine"); }, {}, 0, Server::Security::Default,
                "fd00::2");
    Server intranet([](const std::string&) { return Ok("an intranet service"); }, {}, 0, Server::Security::Default,
                    IntranetAddress);
    const std::string port = std::to_string(own.Port());
    const std::string port6 = std::to_string(own6.Port());
    const std::string intranetPort = std::to_string(intranet.Port());
    const std::string local = "Redirect to a local address refused";
    const std::string privateRefusal = "Redirect to a private address refused";
    const struct {
        const char* Name;
        std::string Location;
        std::string Refusal;
        bool Report; // the feed's way: the target is fetched at the next attempt
    } cases[] = {
        {"an interface address", "http://192.0.2.2:" + port + "/", local, false},
        {"its v4-mapped form", "http://[::ffff:192.0.2.2]:" + port + "/", local, false},
        {"its number form", "http://3221225986:" + port + "/", local, false},
        {"a name for it", "http://box.vorda.test:" + port + "/", local, false},
        {"a name for it, next attempt", "http://box.vorda.test:" + port + "/", local, true},
        {"an IPv6 interface address", "http://[fd00::2]:" + port6 + "/", local, false},
        {"a name for that", "http://box6.vorda.test:" + port6 + "/", local, false},
        {"a private address", std::string("http://") + IntranetAddress + ":" + intranetPort + "/", privateRefusal,
         false},
        {"a name for a private address", "http://intranet.vorda.test:" + intranetPort + "/", privateRefusal, false},
        {"a name for a private address, next attempt", "http://intranet.vorda.test:" + intranetPort + "/",
         privateRefusal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Server remote(
            [&](const std::string&) {
                return Server::Fixed("HTTP/1.0 302 Found\r\nLocation: " + c.Location + "\r\n\r\n");
            },
            {}, 0, Server::Security::Default, RemoteAddress);
        HttpExchange exchange;
        exchange.SetInterfaceReader(OurAddresses);
        const std::string start = "http://remote.vorda.test:" + std::to_string(remote.Port()) + "/rss";
        Outcome out;
        if (c.Report) {
            exchange.SetRedirectMode(HttpExchange::RedirectMode::Report);
            const Outcome first = Fetch(exchange, start);
            ASSERT_TRUE(first.Finished) << first.Message;
            ASSERT_FALSE(exchange.RedirectTarget().empty());
            out = Fetch(exchange, exchange.RedirectTarget());
        } else {
            out = Fetch(exchange, start);
        }
        ASSERT_TRUE(out.Failed);
        EXPECT_EQ(out.FailedAt, Stage::Redirect);
        EXPECT_EQ(out.Message, c.Refusal);
        EXPECT_EQ(remote.Requests().size(), 1u);
    }
    EXPECT_EQ(RequestsSent(own), 0u);
    EXPECT_EQ(RequestsSent(own6), 0u);
    EXPECT_EQ(RequestsSent(intranet), 0u);

    // An intranet host may lead to another intranet address, and this machine to itself.
    const struct {
        std::string Name, Address;
    } starts[] = {{"intranet.vorda.test", IntranetAddress}, {"box.vorda.test", "192.0.2.2"}};
    for (const auto& from : starts) {
        SCOPED_TRACE(from.Name);
        Server first(
            [&](const std::string&) {
                return Server::Fixed("HTTP/1.0 302 Found\r\nLocation: http://" + std::string(IntranetAddress) + ":" +
                                     intranetPort + "/feed\r\n\r\n");
            },
            {}, 0, Server::Security::Default, from.Address);
        HttpExchange exchange;
        exchange.SetInterfaceReader(OurAddresses);
        const Outcome out = Fetch(exchange, "http://" + from.Name + ":" + std::to_string(first.Port()) + "/rss");
        EXPECT_TRUE(out.Finished) << out.Message;
    }
    EXPECT_EQ(RequestsSent(intranet), 2u);
}

} // namespace vorda
