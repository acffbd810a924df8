// The real program on an X server without a tray: once no tray has come, a
// message says how to reach the menu, and its "Do not show again" is kept in
// the settings file. Read and pressed through the accessibility bus.

#include "support/AccessibilityBus.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

TEST(NoTrayE2E, MessageSaysHowToReachTheMenuAndItsCheckBoxSilencesIt) {
    XSession x(XSession::Desktop::BareServer);
    ASSERT_TRUE(x.Ok());
    const std::string folder = XSession::FreshFolder("no-tray-message");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";
    fs::create_directories(folder + "/Vorda");
    // The temporary stream is flushed and closed at the end of this statement, so the whole file
    // is on disk before the program starts.
    std::ofstream(folder + "/Vorda/vorda.ini") << "New \"Large\"\n X  100\n Y  100\n City  \"Tokyo\"\nEnd\n";

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);

    std::optional<AccessibilityBus::Node> box, check, ok;
    std::string text;
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            // The clock may have a window here too, so the message is recognised by holding both
            // the check box and the OK button. Labels are gathered only on the poll that succeeds,
            // so earlier polls add nothing to text.
            for (const AccessibilityBus::Node& window : bus.Windows(vorda)) {
                check = bus.Find(window, "check box", "Do not show again");
                ok = bus.Find(window, "push button", "OK");
                if (check && ok) {
                    box = window;
                    for (const AccessibilityBus::Node& n : bus.Descendants(window))
                        if (bus.Role(n) == "label")
                            text += bus.Name(n);
                    return true;
                }
            }
            return false;
        },
        60s, 500ms))
        << "no message; see " << folder << "/vorda.log";
    EXPECT_NE(text.find("start Vorda again"), std::string::npos) << text;
    x.Screenshot("no-tray-message");

    // The check box goes first because OK closes the window that holds it. Both optionals are set
    // here, since the wait succeeds only with both found.
    ASSERT_TRUE(bus.Press(*check));
    ASSERT_TRUE(bus.Press(*ok));
    EXPECT_TRUE(XSession::WaitFor([&] { return !bus.Find(*box, "push button", "OK"); }, 10s)) << "still open";

    x.Signal(vorda, SIGTERM);
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0);
    // Read only after the process has ended, so a save made during shutdown counts as well.
    std::ifstream file(folder + "/Vorda/vorda.ini", std::ios::binary);
    std::stringstream saved;
    saved << file.rdbuf();
    // The newlines on both sides demand a whole line: a longer word that merely contains this one,
    // or a value after it, would not match.
    EXPECT_NE(saved.str().find("\nNoTrayMessageOff\n"), std::string::npos) << saved.str();
}

} // namespace

} // namespace vorda
