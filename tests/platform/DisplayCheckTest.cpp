/*
 * Checks how the program decides whether a desktop can be reached before the toolkit starts, and
 * what happens to connections and messages until the application object exists. DisplayRequestOf
 * gathers the wishes from options and environment, and DisplayUsable tries them against real local
 * sockets that the tests open themselves. A successful X check keeps its connection open, and the
 * end of a NoDisplayExit object lets it go. Environment variables, the message handler and that
 * held connection belong to the whole process, so the order of steps inside the tests matters.
 */
#include "platform/DisplayCheck.h"
#include "support/LocalXSocket.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include <fcntl.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;

namespace {

// A folder with a listening socket standing in for a Wayland compositor, and two plugin
// folders: one with the toolkit's Wayland plugin, one without.
class DisplayCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::path(testing::TempDir()) / ("vorda-display-" + std::to_string(::getpid()));
        // Leftovers of an earlier run with the same process id would make bind fail, as it refuses
        // a path that already exists.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "with" / "platforms");
        fs::create_directories(Folder / "without");
        // Empty files are enough, since the check goes by the plugin's presence and does not load
        // it.
        std::ofstream(Folder / "with" / "platforms" / "libqwayland-generic.so") << "";
        std::ofstream(Folder / "without" / "libqxcb.so") << "";
        Compositor = Folder / "wayland-1";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and one byte is held back, so the path stays terminated even if
        // it had to be cut.
        std::strncpy(address.sun_path, Compositor.c_str(), sizeof address.sun_path - 1);
        Listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::bind(Listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // A socket that is bound but not listening refuses connections. With the backlog a connect
        // succeeds although nobody ever accepts it here.
        ASSERT_EQ(::listen(Listening, 4), 0);
    }
    void TearDown() override {
        ::close(Listening);
        // Closing a socket leaves its file behind, so it has to go with the folder.
        fs::remove_all(Folder);
    }

    fs::path Folder;
    fs::path Compositor;
    int Listening = -1;
};

TEST_F(DisplayCheckTest, ADesktopCountsOnlyWhenThePlatformAskedForCanReachIt) {
    const std::string withPlugin = (Folder / "with" / "platforms").string();
    const std::string withoutPlugin = (Folder / "without").string();
    const std::string compositor = Compositor.string();
    // Nothing is ever created under this name, so a connect to it fails.
    const std::string nobody = (Folder / "wayland-9").string();
    // No X server answers on display 59999 (X servers listen on 6000 + number, and this is past the last port).
    const std::string noX = ":59999";
    // The request lists the platforms asked for, the X display, the Wayland socket and whether a
    // connection was handed over. With no platform named, any reachable desktop will do. A list is
    // usable when one entry is: for xcb and wayland with no X server, the first fails and the
    // second decides, which needs both the socket and the plugin. Platforms such as offscreen need
    // neither.
    const struct {
        const char* Name;
        DisplayRequest Request;
        std::string Plugins;
        bool Usable;
    } cases[] = {
        {"nothing set", {{}, "", "", false}, withPlugin, false},
        {"an X display nobody serves", {{}, noX, "", false}, withPlugin, false},
        {"a Wayland compositor", {{}, "", compositor, false}, withPlugin, true},
        {"a Wayland compositor without the plugin", {{}, "", compositor, false}, withoutPlugin, false},
        {"a Wayland socket nobody listens on", {{}, "", nobody, false}, withPlugin, false},
        {"a connection handed over", {{}, "", "", true}, withPlugin, true},
        {"X asked for, only Wayland there", {{"xcb"}, "", compositor, false}, withPlugin, false},
        {"Wayland asked for", {{"wayland-egl"}, noX, compositor, false}, withPlugin, true},
        {"a list, its second reachable", {{"xcb", "wayland"}, noX, compositor, false}, withPlugin, true},
        {"a list, none reachable", {{"xcb", "wayland"}, noX, compositor, false}, withoutPlugin, false},
        {"offscreen needs no desktop", {{"offscreen"}, "", "", false}, withoutPlugin, true},
        {"a platform with arguments", {{"vnc:size=800x600"}, "", "", false}, withoutPlugin, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DisplayUsable(c.Request, {c.Plugins}), c.Usable);
    }
}

// A local X server's listening socket under its abstract name, on a display number nobody uses.
class FakeXServer {
public:
    // The search starts at a number taken from the process id, so that parallel runs rarely meet:
    // process 12345 begins at 41345. The number found is stored in Number, and Listening stays
    // negative on failure, which the tests check first.
    FakeXServer() { Listening = ListenAsLocalXServer(41000 + ::getpid() % 1000, 42000, Number); }
    ~FakeXServer() { Close(); }
    // A copy would close the same descriptor a second time.
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;

    // May be called twice, as when a test closes the server and the destructor follows. Setting -1
    // keeps the second call from closing a descriptor number that something else has since been
    // given.
    void Close() {
        if (Listening >= 0)
            ::close(std::exchange(Listening, -1));
    }
    // The next connection made to it, or -1 when none is waiting.
    int Accepted() const { return ::accept4(Listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); }

    int Number = 0;
    int Listening = -1;
};

TEST_F(DisplayCheckTest, ALocalXServerCountsWhenItsSocketTakesAConnection) {
    FakeXServer server;
    // The listener is made non-blocking next, because the flags in Accepted apply only to the new
    // connection. Otherwise a check that never connected would hang the test instead of giving -1.
    ASSERT_GE(server.Listening, 0);
    ::fcntl(server.Listening, F_SETFL, O_NONBLOCK);
    const std::string number = std::to_string(server.Number);
    // Three spellings of one display: plain, with a screen number, and with the "unix" prefix.
    for (const std::string& display : {":" + number, ":" + number + ".0", "unix:" + number}) {
        SCOPED_TRACE(display);
        // The plugin list is empty, which does not matter for X.
        EXPECT_TRUE(DisplayUsable({{}, display, "", false}, {}));
        const int connection = server.Accepted();
        EXPECT_GE(connection, 0) << "the check connects to the server's socket";
        ::close(connection);
    }
    // With the listener gone the same display must fail, which shows that the check connects anew
    // each time and does not rely on the earlier answer.
    server.Close();
    EXPECT_FALSE(DisplayUsable({{}, ":" + number, "", false}, {})) << "nobody listens any more";
    EXPECT_FALSE(DisplayUsable({{"xcb"}, "unix:" + number, "", false}, {}));
}

// An X server with no other client resets when its last client leaves, even one that never said
// a word: the check lets go only when the application object has its own connection.
TEST_F(DisplayCheckTest, TheCheckHoldsTheXServerUntilTheApplicationObjectIsMade) {
    FakeXServer server;
    ASSERT_GE(server.Listening, 0);
    const std::string display = ":" + std::to_string(server.Number);
    ASSERT_TRUE(DisplayUsable({{}, display, "", false}, {}));
    ASSERT_TRUE(DisplayUsable({{}, display, "", false}, {})) << "a second check replaces the first one's hold";
    // Both connections are already queued, so accepting does not block, and they come out in the
    // order they were made.
    const int first = server.Accepted();
    const int second = server.Accepted();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // A read returns 0 once the other side has closed. While the connection is open and silent it
    // returns -1 at once, thanks to MSG_DONTWAIT.
    const auto closed = [](int fd) {
        char byte = 0;
        return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    };
    EXPECT_TRUE(closed(first));
    {
        // The scope stands for the time in which the application object is made; leaving it runs
        // the destructor, which drops the held connection.
        const NoDisplayExit applicationObjectMade;
        EXPECT_FALSE(closed(second)) << "held while the toolkit connects";
    }
    EXPECT_TRUE(closed(second)) << "let go once the application object exists";
    ::close(first);
    ::close(second);
}

// Global because the toolkit takes a plain function as message handler, which cannot carry state
// of its own.
std::vector<std::string> Passed;

void Record(QtMsgType, const QMessageLogContext& context, const QString& message) {
    Passed.push_back(std::string(context.category != nullptr ? context.category : "") + ": " + message.toStdString());
}

Q_LOGGING_CATEGORY(PlatformLog, "qt.qpa.test")

// A start that ends in the toolkit's fatal message prints only the no-display line; one that
// goes on gets the toolkit's other messages afterwards, in order, as they were.
TEST(NoDisplayExitTest, TheToolkitsOtherMessagesArePassedOnOnceTheApplicationObjectIsMade) {
    Passed.clear();
    // Record has to be in place before NoDisplayExit is made, since that object puts back the
    // handler it found and passes the held messages to it.
    const QtMessageHandler before = qInstallMessageHandler(Record);
    {
        const NoDisplayExit starting;
        qCWarning(PlatformLog) << "could not connect";
        qInfo() << "plain";
        EXPECT_TRUE(Passed.empty()) << "held while the application object is made";
    }
    // Messages logged without a category arrive under "default". The order must be that of
    // logging.
    EXPECT_EQ(Passed, (std::vector<std::string>{"qt.qpa.test: could not connect", "default: plain"}));
    qWarning() << "after";
    EXPECT_EQ(Passed.back(), "default: after") << "the handler from before is back";
    qInstallMessageHandler(before);
}

TEST_F(DisplayCheckTest, TheRequestComesFromTheToolkitsOptionsElseTheEnvironment) {
    // A null value removes the variable, which is not the same as setting it to an empty text.
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    set("QT_QPA_PLATFORM", "wayland;xcb");
    set("DISPLAY", ":5");
    set("WAYLAND_DISPLAY", "wayland-1");
    set("XDG_RUNTIME_DIR", Folder.c_str());
    set("WAYLAND_SOCKET", nullptr);
    // The program's own option is no toolkit option, so the environment decides here.
    DisplayRequest fromEnvironment = DisplayRequestOf({"--vorda-sync"});
    // The platform variable is a list split at semicolons, and its order is kept.
    EXPECT_EQ(fromEnvironment.Platforms, (std::vector<std::string>{"wayland", "xcb"}));
    EXPECT_EQ(fromEnvironment.X11Display, ":5");
    // A bare socket name is looked up in the runtime folder: Folder plus "wayland-1" is the
    // compositor's path.
    EXPECT_EQ(fromEnvironment.WaylandSocket, Compositor.string());
    EXPECT_FALSE(fromEnvironment.WaylandConnectionGiven);

    // Options win over the variables still set above, and are taken with one dash or two.
    const DisplayRequest fromOptions = DisplayRequestOf({"-platform", "offscreen", "--display", ":7"});
    EXPECT_EQ(fromOptions.Platforms, (std::vector<std::string>{"offscreen"}));
    EXPECT_EQ(fromOptions.X11Display, ":7");

    set("WAYLAND_DISPLAY", "/run/elsewhere/wayland-0");
    // An absolute path is used as it stands, without the runtime folder.
    EXPECT_EQ(DisplayRequestOf({}).WaylandSocket, "/run/elsewhere/wayland-0");
    set("WAYLAND_DISPLAY", "wayland-1");
    set("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(DisplayRequestOf({}).WaylandSocket, "") << "a bare name without a runtime folder names no socket";

    // The other two variables are already unset at this point.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        set(name, nullptr);
}

} // namespace

} // namespace vorda
