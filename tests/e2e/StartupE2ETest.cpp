#include "support/LocalXSocket.h"
#include "support/ProgramFiles.h"
#include "support/ShellOutput.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorda {

using namespace std::chrono_literals;

namespace {

// A data folder whose settings file holds the given text.
std::string DataFolderWith(const std::string& name, const std::string& settings) {
    const std::string folder = XSession::FreshFolder(name);
    std::filesystem::create_directories(folder + "/Vorda");
    // The text is written exactly as given, so a test can later compare the whole file with it to
    // see whether it was touched.
    std::ofstream(folder + "/Vorda/vorda.ini") << settings;
    return folder;
}

// A data folder whose settings file cannot be read: "vorda.ini" is a folder.
std::string DataFolderWithUnreadableSettings(const std::string& name) {
    const std::string folder = XSession::FreshFolder(name);
    std::filesystem::create_directories(folder + "/Vorda/vorda.ini");
    return folder;
}

const char* const kOneClock = "New \"Large\"\n X  200\n Y  150\n City  \"Tokyo\"\nEnd\n";

pid_t StartVorda(XSession& x, const std::string& folder) {
    return x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
}

// An empty folder gives 1, the tray icon; with kOneClock and a tray it is 2.
size_t Windows(const XSession& x) {
    return x.VisibleWindows("vorda").size();
}

// The icon docked in the tray and drew its picture (it takes clicks from then on).
std::optional<Rect> PaintedTrayIcon(const XSession& x, const std::string& shotName) {
    // Kept outside the lambda so that the rectangle from the last poll is still there after the
    // wait.
    std::optional<Rect> icon;
    const bool painted = XSession::WaitFor(
        [&] {
            icon = x.TrayIconOf("vorda");
            // An icon can be docked and still blank, so the screenshot must also show some
            // contrast inside its rectangle. Without an icon the test stops at the first operand
            // and takes no screenshot.
            return icon && x.Contrast(x.Screenshot(shotName), *icon) > 0.02;
        },
        20s, 250ms);
    // icon may be set even though nothing was ever drawn, so a timeout has to return nullopt
    // explicitly.
    return painted ? icon : std::nullopt;
}

TEST(StartupE2E, EmptyDataFolderShowsTheTrayIconAndCloseSignalsSaveAndEndWithZero) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    // The three signals share one X session, so each process must have ended before the next
    // starts; otherwise its icon would be counted as well.
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        const std::string folder = XSession::FreshFolder("startup-empty-" + std::to_string(number));
        const pid_t vorda = StartVorda(x, folder);
        ASSERT_GT(vorda, 0);

        // This also holds the signal back until the program is up and drawing.
        EXPECT_TRUE(PaintedTrayIcon(x, "startup-empty-tray").has_value()) << "no tray icon with a picture";
        EXPECT_EQ(Windows(x), 1u) << "only the tray icon is mapped: no main window";

        x.Signal(vorda, number);
        const std::optional<int> code = x.WaitExit(vorda, 15s);
        ASSERT_TRUE(code.has_value()) << "still running after the signal";
        EXPECT_EQ(*code, 0);
        // The folder started out empty, so the file can only come from a save.
        EXPECT_TRUE(std::filesystem::exists(folder + "/Vorda/vorda.ini")) << "the settings were saved";
    }
}

} // namespace

namespace {

TEST(StartupE2E, TrayClicksHideAndShowTheItemsAndTheMenuEndsTheProgram) {
    XSession x;
    ASSERT_TRUE(x.Ok());
    const std::string folder = DataFolderWith("startup-tray-clicks", kOneClock);
    const pid_t vorda = StartVorda(x, folder);
    ASSERT_TRUE(XSession::WaitFor([&] { return Windows(x) >= 2; }, 20s));
    const std::optional<Rect> icon = PaintedTrayIcon(x, "startup-tray-clicks");
    ASSERT_TRUE(icon.has_value()) << "no tray icon";
    // Taken once both icon and clock are there. Hiding the clock leaves shown - 1, because the
    // icon stays; the menu adds one.
    const size_t shown = Windows(x);
    const std::string centre = std::to_string(icon->X + icon->W / 2) + " " + std::to_string(icon->Y + icon->H / 2);

    x.Run("xdotool mousemove " + centre + " click 1");
    EXPECT_TRUE(XSession::WaitFor([&] { return Windows(x) == shown - 1; }, 10s)) << "a left click hides the items";
    // Waiting for the first click to take effect keeps the two from being taken as one double
    // click or from overlapping.
    x.Run("xdotool mousemove " + centre + " click 1");
    EXPECT_TRUE(XSession::WaitFor([&] { return Windows(x) == shown; }, 10s)) << "a second one shows them again";

    x.Run("xdotool mousemove " + centre + " click 3");
    ASSERT_TRUE(XSession::WaitFor([&] { return Windows(x) == shown + 1; }, 10s)) << "a right click opens the menu";
    x.Screenshot("startup-tray-menu");
    // Up from the top wraps to the last entry, "Exit".
    x.Run("xdotool key Up Return");
    // Reading the file has to wait for the exit, since the settings are saved on the way out.
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "Exit did not end the program";
    EXPECT_EQ(*code, 0);
    std::ifstream saved(folder + "/Vorda/vorda.ini");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("City  \"Tokyo\""), std::string::npos) << "Exit saves the settings";
}

// The start-up message box: the dialog window named "Vorda".
std::string StartupBox(const XSession& x) {
    std::string box;
    XSession::WaitFor(
        [&] {
            for (const std::string& id : x.VisibleWindows("vorda")) {
                const std::string type = x.Run("xprop -id " + id + " _NET_WM_WINDOW_TYPE").Output;
                // Title and window type must both match, so that a clock, the menu or the tray
                // icon is not taken for the box.
                if (x.WindowName(id) == "Vorda" && type.find("_NET_WM_WINDOW_TYPE_DIALOG") != std::string::npos)
                    box = id;
            }
            return !box.empty();
        },
        20s);
    // Empty if no box appeared within 20 seconds; callers have to check that.
    return box;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    // The search goes on one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(StartupE2E, ErrorWhileStartingIsShownAndEndsWithZero) {
    XSession x;
    ASSERT_TRUE(x.Ok());
    // A settings file that cannot be read: start-up stops with the reader's message.
    const std::string folder = DataFolderWithUnreadableSettings("startup-error");
    const pid_t vorda = StartVorda(x, folder);
    const std::string box = StartupBox(x);
    ASSERT_FALSE(box.empty()) << "no error box";
    x.Screenshot("startup-error-box");
    x.Run("xdotool windowactivate --sync " + box + " key Return");
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after the error box";
    EXPECT_EQ(*code, 0);
}

TEST(StartupE2E, CloseRequestDuringAStartUpMessageEndsWithoutSavingHalfTheFile) {
    XSession x;
    ASSERT_TRUE(x.Ok());
    const std::string clock = "New \"Large\"\n X  200\n Y  150\n City  \"Tokyo\"\nEnd\n";
    const struct {
        const char* Name;
        std::string Settings; // empty: a settings file that cannot be read
        bool MayBeSaved;      // the rest of the file is still read after the message
    } cases[] = {
        {"reading error", "", false},
        {"profile not found", "Profile \"Default\" 1\nCurrProfile \"Nope\"\n" + clock + clock, true},
    };
    for (const auto& c : cases) {
        for (const int number : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(c.Name) + ", signal " + std::to_string(number));
            const std::string folder = c.Settings.empty() ? DataFolderWithUnreadableSettings("startup-close-during-box")
                                                          : DataFolderWith("startup-close-during-box", c.Settings);
            const std::string ini = folder + "/Vorda/vorda.ini";
            const pid_t vorda = StartVorda(x, folder);
            ASSERT_FALSE(StartupBox(x).empty()) << "no start-up message";
            x.Signal(vorda, number);
            EXPECT_TRUE(x.WaitExit(vorda, 5s).has_value()) << "still running after the close request";
            // Untouched, or (where reading went on after the message) saved whole: both clocks.
            if (c.Settings.empty()) {
                EXPECT_TRUE(std::filesystem::is_directory(ini)) << "the file is untouched";
                EXPECT_FALSE(std::filesystem::exists(folder + "/Vorda/vorda-profile-1.ini"));
                continue;
            }
            const std::string text = FileText(ini);
            if (!c.MayBeSaved || text == c.Settings) {
                EXPECT_EQ(text, c.Settings) << "the file is untouched";
                EXPECT_FALSE(std::filesystem::exists(folder + "/Vorda/vorda-profile-1.ini"));
            } else {
                EXPECT_EQ(Count(text, "New \"Large\""), 2) << text;
                EXPECT_EQ(Count(FileText(folder + "/Vorda/vorda-profile-1.ini"), "New \"Large\""), 2);
            }
        }
    }
}

// Without a desktop only --help and --version answer; any other start says why it ends, never aborting.
// A local X server under a display number nobody uses that turns every client away: it takes
// the connection and closes it at once (as a server does to a client without its cookie).
class TurningAwayXServer {
public:
    TurningAwayXServer() {
        Listening = ListenAsLocalXServer(43000 + ::getpid() % 1000, 44000, Number);
        Serving = std::thread([this] {
            pollfd p{Listening, POLLIN, 0};
            while (!Stop && ::poll(&p, 1, 50) >= 0) {
                if ((p.revents & POLLIN) != 0)
                    ::close(::accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC));
            }
        });
    }
    ~TurningAwayXServer() {
        Stop = true;
        Serving.join();
        ::close(Listening);
    }
    TurningAwayXServer(const TurningAwayXServer&) = delete;
    TurningAwayXServer& operator=(const TurningAwayXServer&) = delete;

    int Number = 0;
    int Listening = -1;

private:
    std::atomic<bool> Stop = false;
    std::thread Serving;
};

TEST(StartupE2E, WithoutADesktopHelpAndVersionAnswerAndAStartEndsWithItsLine) {
    const TurningAwayXServer turningAway;
    ASSERT_GE(turningAway.Listening, 0);
    const std::string folder = XSession::FreshFolder("startup-no-display");
    const std::string noDesktop = "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM HOME='" +
                                  folder + "' APPDATA='" + folder + "' ";
    const std::string program = std::string("'") + VORDA_PROGRAM + "'";
    const std::string noDisplayLine = "Vorda needs a graphical desktop: no X11 or Wayland display was found.";
    const struct {
        const char* Name;
        std::string Command;
        std::string Output; // a prefix of it, then the exit code
        int Code;
    } cases[] = {
        {"--help", noDesktop + program + " --help", "Usage: vorda [OPTION]...\n", 0},
        {"--version", noDesktop + program + " --version", "Vorda " + std::string(VORDA_VERSION) + "\n", 0},
        {"a start", noDesktop + program, noDisplayLine + "\n", 1},
        {"a start with options", noDesktop + program + " --vorda-sync", noDisplayLine + "\n", 1},
        {"an X display nobody serves", noDesktop + "DISPLAY=:59999 " + program, noDisplayLine + "\n", 1},
        {"in the desktop's language",
         "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 " + noDesktop + program,
         "Vorda braucht eine grafische Arbeitsumgebung: Es wurde keine X11- oder Wayland-Anzeige gefunden.\n", 1},
        {"a Wayland socket nobody listens on",
         noDesktop + "XDG_RUNTIME_DIR='" + folder + "' WAYLAND_DISPLAY=wayland-7 " + program, noDisplayLine + "\n", 1},
        {"an X server that turns the program away",
         noDesktop + "DISPLAY=:" + std::to_string(turningAway.Number) + " " + program, noDisplayLine + "\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string output = ShellOutput(c.Command + " 2>&1; echo \"exit $?\"");
        EXPECT_EQ(output.substr(0, c.Output.size()), c.Output) << output;
        const std::string code = "exit " + std::to_string(c.Code);
        EXPECT_EQ(output.substr(output.size() - std::min(output.size(), code.size())), code) << output;
        if (c.Code != 0) {
            EXPECT_EQ(output, c.Output + code) << "one line and nothing more";
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/Vorda")) << "nothing was made without a desktop";
}

// An X server with no other client resets when its last client leaves; with -terminate it ends
// instead. The program's display check, made before the toolkit connects, must not be that client.
// Xvfb on display, ending at its first reset; its pid once it takes clients, or -1.
pid_t StartTerminatingServer(const std::string& display) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(ready[0]);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        const std::string fd = std::to_string(ready[1]);
        ::execlp("Xvfb", "Xvfb", display.c_str(), "-terminate", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen",
                 "0", "800x600x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    // It writes its number when it starts taking clients, and ends when the number is taken.
    bool written = false;
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    while (server > 0 && !written && ::poll(&p, 1, 20000) > 0 && ::read(ready[0], &c, 1) == 1)
        written = c == '\n';
    ::close(ready[0]);
    if (server > 0 && !written) {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
    return written ? server : -1;
}

// An X server with no other client resets when its last client leaves; with -terminate it ends
// instead. The program's display check, made before the toolkit connects, must not be that client.
TEST(StartupE2E, StartsOnAnXServerThatNoOtherClientUses) {
    const std::string folder = DataFolderWith("startup-lone-server", kOneClock);
    pid_t server = -1;
    std::string display;
    for (int number = 30000 + ::getpid() % 5000; server < 0 && number < 30000 + ::getpid() % 5000 + 20; ++number) {
        display = ":" + std::to_string(number);
        server = StartTerminatingServer(display);
    }
    ASSERT_GT(server, 0) << "no Xvfb came up";
    // Its runtime folder shows when the toolkit is connected (the single-instance lock comes after
    // the application object): only then may the test's own clients come and go.
    const std::string runtime = folder + "/run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const pid_t vorda = StartTestProgram(
        {VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}, {"DISPLAY", display}, {"XDG_RUNTIME_DIR", runtime}},
        {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"}, folder + "/vorda.log");
    const auto running = [](pid_t pid) { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; };
    const auto locked = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(runtime))
            if (entry.path().extension() == ".lock")
                return true;
        return false;
    };
    const bool connected = XSession::WaitFor([&] { return !running(vorda) || locked(); }, 20s, 20ms) && locked();
    EXPECT_TRUE(connected) << "the program ended before it was connected";
    const bool shown =
        connected &&
        XSession::WaitFor(
            [&] {
                return !running(vorda) || !ShellOutput("DISPLAY=" + display +
                                                       " xdotool search --onlyvisible --class '^vorda$' 2>/dev/null")
                                               .empty();
            },
            20s) &&
        running(vorda);
    EXPECT_TRUE(shown) << "the program did not come up on the server";
    EXPECT_TRUE(running(server)) << "the server ended: a client left it alone before the program connected";
    for (const pid_t pid : {vorda, server}) {
        if (running(pid)) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
}

// A second start hands its window options to the running program, which opens them; it ends at once.
TEST(StartupE2E, SecondStartOpensTheWindowsItNamesInTheRunningProgram) {
    XSession x;
    ASSERT_TRUE(x.Ok());
    const std::string folder = DataFolderWith("startup-second-windows", kOneClock);
    const std::map<std::string, std::string> env = {
        {"APPDATA", folder}, {"HOME", folder}, {"VORDA_SYNC_HOST", "http://127.0.0.1:1"}};
    const pid_t first = x.Start({VORDA_PROGRAM}, env, folder + "/first.log");
    ASSERT_TRUE(XSession::WaitFor([&] { return x.TrayIconOf("vorda") && Windows(x) >= 2; }, 20s));
    const auto window = [&](const char* title) {
        return x.Run(std::string("xdotool search --onlyvisible --name '^") + title + "$' 2>/dev/null | head -n 1")
            .Output;
    };
    EXPECT_TRUE(window("Vorda Sync").empty());

    const pid_t second = x.Start({VORDA_PROGRAM, "--exercise-time", "--vorda-sync"}, env, folder + "/second.log");
    const std::optional<int> code = x.WaitExit(second, 15s);
    ASSERT_TRUE(code.has_value()) << "the second start did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(
        XSession::WaitFor([&] { return !window("Vorda Sync").empty() && !window("Exercise Time").empty(); }, 15s))
        << "the running program did not open the windows asked for";
    x.Screenshot("second-start-vorda-sync");
    EXPECT_TRUE(x.IsRunning(first));

    // Asked again while its modal dialog is open, it brings that dialog forward and opens no second one.
    const pid_t third = x.Start({VORDA_PROGRAM, "--vorda-sync"}, env, folder + "/third.log");
    ASSERT_TRUE(x.WaitExit(third, 15s).has_value());
    EXPECT_FALSE(XSession::WaitFor(
        [&] { return x.Run("xdotool search --onlyvisible --name '^Vorda Sync$' 2>/dev/null | wc -l").Output != "1"; },
        2s));
    EXPECT_TRUE(x.IsRunning(first));
}

TEST(StartupE2E, TrayThatAppearsLaterGetsTheIcon) {
    XSession x(XSession::Desktop::BareServer);
    ASSERT_TRUE(x.Ok());
    const std::string folder = DataFolderWith("startup-late-tray", kOneClock);
    const pid_t vorda = StartVorda(x, folder);
    ASSERT_TRUE(XSession::WaitFor([&] { return Windows(x) >= 1; }, 20s));
    // The window manager brings the tray, and it starts only after the program has shown its
    // clock, so the icon found no tray at first.
    x.Start({"icewm"}, {}, folder + "/icewm.log");
    EXPECT_TRUE(XSession::WaitFor([&] { return x.TrayIconOf("vorda").has_value(); }, 30s))
        << "the icon never docked in the tray that came later";
    x.Screenshot("startup-late-tray");
    // The program must also have survived the time without a tray.
    EXPECT_TRUE(x.IsRunning(vorda));
}

} // namespace

} // namespace vorda
