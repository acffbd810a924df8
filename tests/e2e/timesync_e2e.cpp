// "Time Sync" in the real program: a schedule that fell due while the program
// was off syncs at the first tick, with the dialog closed, from a daytime
// server of the test on loopback; the clock setter only records (the tests
// run as root), and the moment it was given is the server's, in UTC. The
// dialog then opens from the tray menu and shows the result.

#include "support/ProgramFiles.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vorda {

using namespace std::chrono_literals;

namespace {

// A daytime server on 127.0.0.1: each connection gets the line, then the close.
class DaytimeServer {
public:
    explicit DaytimeServer(std::string line)
        : Line(std::move(line)) {
        Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(Socket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(Socket, 4) != 0 ||
            ::getsockname(Socket, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            return;
        Port = ntohs(a.sin_port);
        Serving = std::thread([this] {
            while (true) {
                const int peer = ::accept(Socket, nullptr, nullptr);
                if (peer < 0 || Stopping)
                    break;
                ++Connections;
                (void)!::write(peer, Line.data(), Line.size());
                ::close(peer);
            }
        });
    }
    ~DaytimeServer() {
        Stopping = true;
        ::shutdown(Socket, SHUT_RDWR);
        ::close(Socket);
        if (Serving.joinable())
            Serving.join();
    }
    int Port = 0;
    std::atomic<int> Connections{0};

private:
    std::string Line;
    int Socket = -1;
    std::atomic<bool> Stopping{false};
    std::thread Serving;
};

TEST(TimeSyncE2E, DueScheduleSyncsAtTheFirstTickThroughTheRecordingSetterAndTheDialogShowsIt) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    DaytimeServer server("\n55918 11-12-23 14:05:09 00 0 0  50.0 UTC(NIST) * \n");
    ASSERT_GT(server.Port, 0);

    const std::string folder = XSession::FreshFolder("timesync");
    std::filesystem::create_directories(folder + "/Vorda");
    // Hourly, due since 2020; the server given by address and port.
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary)
        << "TimeServerNext 0 0 0 0 2020 1 1 \nTimeServer \"127.0.0.1:" << server.Port << "\"\nTimeServerUpdate 1\n";
    const std::string clockLog = folder + "/clock-set.log";
    const pid_t vorda =
        x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}, {"VORDA_CLOCK_SETTER_LOG", clockLog}},
                folder + "/vorda.log");
    ASSERT_GT(vorda, 0);

    // 2011-12-23 14:05:09 UTC in milliseconds since 1970: the moment as the server sent it.
    ASSERT_TRUE(XSession::WaitFor([&] { return !FileText(clockLog).empty(); }, 20s))
        << "the clock setter was never asked; see " << folder << "/vorda.log";
    EXPECT_EQ(FileText(clockLog), "1324649109000\n");
    EXPECT_EQ(server.Connections, 1) << "one sync, not one per tick";

    // "Time Sync" is the first entry after About, Help and "Always on top" (the hidden ones are skipped).
    const std::optional<Rect> icon = x.TrayIconOf("vorda");
    ASSERT_TRUE(icon.has_value()) << "no tray icon";
    const std::string centre = std::to_string(icon->X + icon->W / 2) + " " + std::to_string(icon->Y + icon->H / 2);
    std::string dialog;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            x.Run("xdotool mousemove " + centre + " click 3");
            XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() > 0; }, 2s);
            x.Run("xdotool key Down Down Down Down Down Return"); // "Time Sync", below "Stopwatch"
            if (XSession::WaitFor(
                    [&] {
                        return !(dialog = x.Run("xdotool search --onlyvisible --name '^Time Sync$'").Output).empty();
                    },
                    3s))
                return true;
            x.Run("xdotool key Escape Escape");
            return false;
        },
        30s))
        << "no Time Sync dialog";
    x.Screenshot("timesync-dialog");
    if (!dialog.empty())
        x.Run("xdotool key --window " + dialog + " Escape");

    x.Signal(vorda, SIGTERM);
    EXPECT_EQ(x.WaitExit(vorda, 15s), std::optional<int>(0));
    const std::string saved = FileText(folder + "/Vorda/vorda.ini");
    EXPECT_NE(saved.find("TimeServer \"127.0.0.1:" + std::to_string(server.Port) + "\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("TimeServerUpdate 1"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("TimeServerNext 0 0 0 0 2020 1 1"), std::string::npos) << "the next moment did not move on";
}

} // namespace

} // namespace vorda
