#include "net/FetchProcess.h"
#include "net/HttpReply.h"
#include "support/LoopbackHttpServer.h"

#include "SquidSuite.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace vorda {

using Server = LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// The process IDs of this process's running fetch helpers.
std::vector<pid_t> Helpers() {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && state != 'Z' && line.substr(open + 1, close - open - 1) == "vorda-fetch")
            found.push_back(std::stoi(line.substr(0, open)));
    }
    return found;
}

struct Outcome {
    bool Connected = false;
    bool Finished = false;
    std::optional<HttpExchange::Stage> FailedAt;
    QString Message;
    bool Ended() const { return Finished || FailedAt.has_value(); }
};

void Watch(FetchProcess& fetch, Outcome& outcome) {
    QObject::connect(&fetch, &FetchProcess::Connected, [&] { outcome.Connected = true; });
    QObject::connect(&fetch, &FetchProcess::Finished, [&] { outcome.Finished = true; });
    QObject::connect(&fetch, &FetchProcess::Failed, [&](HttpExchange::Stage stage, int, const QString& message) {
        outcome.FailedAt = stage;
        outcome.Message = message;
    });
    QObject::connect(&fetch, &FetchProcess::Refused, [&](const QString& message) {
        outcome.FailedAt = HttpExchange::Stage::Socket;
        outcome.Message = message;
    });
}

struct FetchProcessTest : SquidSuite {
    void TearDown() override {
        EXPECT_TRUE(WaitFor([] { return Helpers().empty(); })) << "a helper was left running";
    }
};

// The proxy's password reaches the helper, which fetches through the real proxy.
TEST_F(FetchProcessTest, TheHelperFetchesThroughAProxyWithTheGivenCredentials) {
    ASSERT_TRUE(startError.empty()) << startError;
    Server origin([](const std::string&) { return Server::Fixed("HTTP/1.0 200 OK\r\n\r\nfrom the origin"); });
    for (const auto& [password, status] : {std::pair{"pa ss:word", 200}, std::pair{"wrong", 407}}) {
        SCOPED_TRACE(password);
        ConnectionSettings settings;
        settings.ProxyAuto = false;
        settings.ProxyEnabled = true;
        settings.ProxyHost = "127.0.0.1";
        settings.ProxyPort = squid->Port();
        settings.ProxyUser = "vorda";
        settings.ProxyPassword = password;
        FetchProcess fetch;
        Outcome outcome;
        Watch(fetch, outcome);
        fetch.Start(FeedRequest("http://" + origin.HostPort() + "/feed.xml", ""), settings);
        EXPECT_TRUE(fetch.Busy());
        ASSERT_TRUE(WaitFor([&] { return outcome.Ended(); }, 30000));
        ASSERT_TRUE(outcome.Finished) << outcome.Message.toStdString();
        EXPECT_TRUE(outcome.Connected);
        EXPECT_FALSE(fetch.Busy());
        const FeedReplyDef reply = ReadFeedReply(fetch.Received());
        EXPECT_EQ(reply.Status, status);
        if (status == 200) {
            EXPECT_EQ(reply.Body, "from the origin");
        }
    }
    EXPECT_EQ(origin.Requests().size(), 1u);
}

TEST_F(FetchProcessTest, FailuresAndAHelperThatStopsEndInFailed) {
    ConnectionSettings direct;
    direct.ProxyAuto = false;
    int closedPort = 0;
    {
        Server gone([](const std::string&) { return Server::Fixed(""); });
        closedPort = gone.Port();
    }
    {
        FetchProcess fetch;
        Outcome outcome;
        Watch(fetch, outcome);
        fetch.Start(FeedRequest("http://127.0.0.1:" + std::to_string(closedPort) + "/", ""), direct);
        ASSERT_TRUE(WaitFor([&] { return outcome.Ended(); }));
        EXPECT_EQ(outcome.FailedAt, HttpExchange::Stage::Socket);
        EXPECT_FALSE(outcome.Message.isEmpty());
        EXPECT_NE(outcome.Message, FetchProcess::StoppedText()) << "the helper's own verdict";
    }
    Server silent([](const std::string&) { return Server::Silent(20s); });
    {
        // Killed in the middle of its exchange.
        FetchProcess fetch;
        Outcome outcome;
        Watch(fetch, outcome);
        fetch.Start(FeedRequest(silent.Address("/"), ""), direct);
        ASSERT_TRUE(WaitFor([&] { return outcome.Connected && !Helpers().empty(); }));
        for (pid_t helper : Helpers())
            ::kill(helper, SIGKILL);
        ASSERT_TRUE(WaitFor([&] { return outcome.Ended(); }));
        EXPECT_EQ(outcome.FailedAt, HttpExchange::Stage::Socket);
        EXPECT_EQ(outcome.Message, FetchProcess::StoppedText());
    }
    {
        // Dropped: the helper ends and nothing is reported.
        FetchProcess fetch;
        Outcome outcome;
        Watch(fetch, outcome);
        fetch.Start(FeedRequest(silent.Address("/"), ""), direct);
        ASSERT_TRUE(WaitFor([&] { return outcome.Connected; }));
        fetch.Abort();
        EXPECT_FALSE(fetch.Busy());
        EXPECT_TRUE(WaitFor([] { return Helpers().empty(); }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(outcome.Ended());
    }
}

} // namespace

} // namespace vorda
