// How the real service treats connections: clients that send slowly or
// announce too much, and the access log line of each request.
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "online/SyncRequest.h"
#include "service/ServiceServer.h"
#include "support/ChildProcess.h"
#include "support/SettingsService.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

namespace vorda {

namespace {

using namespace std::chrono_literals;

// A connection that the test feeds by hand.
class SlowClient final {
public:
    explicit SlowClient(int port) {
        Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        Connected = ::connect(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SlowClient() { ::close(Socket); }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool Send(std::string_view bytes) {
        return Connected && ::send(Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // True while the service has neither answered nor closed the connection.
    bool Waiting() {
        char byte = 0;
        const ssize_t n = ::recv(Socket, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return Connected && n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    // What the service sent, up to its close.
    std::string Reply() {
        std::string reply;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(Socket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            reply.append(buffer, static_cast<size_t>(n));
        return reply;
    }

private:
    int Socket = -1;
    bool Connected = false;
};

// The service's server answering on a thread of its own until it goes.
class ServiceOnThread final {
public:
    explicit ServiceOnThread(ServerOptions options)
        : Server(std::move(options))
        , Port(Server.Bind()) {
        if (Port <= 0)
            return;
        Answering = std::thread([this] { Server.Run(); });
        for (int wait = 0; wait < 500 && !Server.Http().is_running(); ++wait)
            std::this_thread::sleep_for(10ms);
    }
    ~ServiceOnThread() {
        if (Answering.joinable()) {
            Server.Stop();
            Answering.join();
        }
    }
    ServiceOnThread(const ServiceOnThread&) = delete;
    ServiceOnThread& operator=(const ServiceOnThread&) = delete;

    ServiceServer Server;
    const int Port;

private:
    std::thread Answering;
};

class ServiceConnectionsTest : public testing::Test {
protected:
    void SetUp() override {
        Folder = ChildProcess::TemporaryFolder("vorda-connections-test");
        ASSERT_FALSE(Folder.empty());
        ASSERT_TRUE(Service.Start({"--db", Folder + "/settings.sqlite"}, Folder, {"--trust-proxy"})) << Service.Error();
    }
    void TearDown() override {
        Service.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    std::string Check(const std::string& id, const std::string& extraHeader = {}, int limitSeconds = 20) {
        HttpRequestDef request = SyncRequest("http://" + Service.HostPort(), kSyncBoundary,
                                             SyncRequestBody(SyncAction::Check, "1234123412341234", id, {}));
        request.ExtraHeaders += extraHeader;
        return LoopbackExchange(Service.Port(), BuildRequest(request, RequestForm::Origin, {}, "Vorda/1.89 (test)"),
                                limitSeconds);
    }

    // The access log lines, once there are count of them (the line follows the answer).
    std::vector<std::smatch> LogLines(size_t count) {
        static const std::regex line(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ) (\S+) (\S+) (\S+) (\d{3}) (\d+) (\d+)ms\n)");
        std::vector<std::smatch> lines;
        for (int wait = 0; wait < 500; ++wait) {
            Log = ChildProcess::ReadFile(Folder + "/service.log");
            lines.assign(std::sregex_iterator(Log.begin(), Log.end(), line), std::sregex_iterator());
            if (lines.size() >= count)
                break;
            std::this_thread::sleep_for(10ms);
        }
        return lines;
    }

    std::string Folder;
    std::string Log;
    SettingsService Service;
};

} // namespace

TEST_F(ServiceConnectionsTest, EachRequestIsLoggedOnceWithoutTheIdOrTheQuery) {
    const std::string id = Service.NewId();
    const std::string check = Check(id, "X-Real-IP: 198.51.100.9\r\n");
    ASSERT_EQ(BlankLineReplyBody(check), "OK 0\n");
    const std::string version = LoopbackExchange(
        Service.Port(), "GET /version/?ver=1.89&sid=1234123412341234&rid=" + id + "&dat=1 HTTP/1.0\r\n\r\n");
    const std::string health = LoopbackExchange(Service.Port(), "GET /healthz HTTP/1.0\r\n\r\n");
    EXPECT_EQ(BlankLineReplyBody(health), "OK");
    const std::string missing = LoopbackExchange(Service.Port(), "GET /a%0D%0A1%20fake HTTP/1.0\r\n\r\n");

    const std::vector<std::smatch> lines = LogLines(4);
    ASSERT_EQ(lines.size(), 4u) << Log;
    // Each line is written once its answer is sent, so they may come in another order.
    std::vector<std::string> fields;
    for (const std::smatch& m : lines)
        fields.push_back(m[2].str() + " " + m[3].str() + " " + m[4].str() + " " + m[5].str() + " " + m[6].str());
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<std::string>{"127.0.0.1 GET /a??1?fake 404 " + std::to_string(missing.size()),
                                                "127.0.0.1 GET /healthz 200 " + std::to_string(health.size()),
                                                "127.0.0.1 GET /version/ 200 " + std::to_string(version.size()),
                                                "198.51.100.9 POST / 200 " + std::to_string(check.size())}));
    EXPECT_EQ(Log.find(id), std::string::npos) << Log;
    EXPECT_EQ(Log.find("rid="), std::string::npos) << Log;
}

TEST_F(ServiceConnectionsTest, SlowClientsDoNotKeepOthersWaiting) {
    const std::string id = Service.NewId();
    // Fifty connections that send a byte now and then: half of them a head, half a body.
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<SlowClient>(Service.Port()));
        ASSERT_TRUE(slow.back()->Send(i % 2 ? "POST / HTTP/1.0\r\nContent-"
                                            : "POST / HTTP/1.0\r\nContent-Length: 900\r\n\r\n-"));
    }
    for (int round = 0; round < 2; ++round) {
        std::this_thread::sleep_for(100ms);
        for (const auto& client : slow)
            ASSERT_TRUE(client->Send("x"));
    }
    // A normal request is answered (within a generous limit) while they are all still waiting.
    EXPECT_EQ(BlankLineReplyBody(Check(id, {}, 3)), "OK 0\n");
    int waiting = 0;
    for (const auto& client : slow)
        waiting += client->Waiting() ? 1 : 0;
    EXPECT_EQ(waiting, 50);
}

TEST_F(ServiceConnectionsTest, ABodyAnnouncedOverTheLimitIsRefusedBeforeItIsSent) {
    const std::string reply =
        LoopbackExchange(Service.Port(), "POST / HTTP/1.0\r\nContent-Length: 1000000000000\r\n\r\n", 10);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 413 ")) << reply;
    EXPECT_EQ(BlankLineReplyBody(reply), "File too large (the limit is 1 MiB)");
}

TEST(ServiceReading, AHeadOrBodyThatTakesTooLongIsCutOff) {
    // The service's own server in this process, with short limits for the head and the body.
    ServiceOnThread service({.Port = 0, .HeadTime = 300ms, .BodyTime = 300ms});
    const int port = service.Port;
    ASSERT_GT(port, 0);
    SlowClient head(port);
    SlowClient body(port);
    ASSERT_TRUE(body.Send("POST / HTTP/1.0\r\nContent-Length: 100\r\n\r\n"));
    // A byte every 50 ms would take 5 s; the server ends both long before.
    bool headSending = true;
    bool bodySending = true;
    for (int i = 0; i < 200 && (headSending || bodySending); ++i) {
        std::this_thread::sleep_for(50ms);
        headSending = headSending && head.Waiting() && head.Send("X");
        bodySending = bodySending && body.Waiting() && body.Send("x");
    }
    EXPECT_FALSE(headSending);
    EXPECT_FALSE(bodySending);
    EXPECT_TRUE(head.Reply().starts_with("HTTP/1.1 408 "));
    EXPECT_TRUE(body.Reply().starts_with("HTTP/1.1 408 "));
}

} // namespace vorda
