// The converter's planner in the real program under a faked clock (libfaketime): three
// clocks on the desktop, "When the time is.." opened from Tokyo's, "Plan" shown with its
// mnemonic, the hour chosen with the keyboard, and the rows read over the accessibility bus
// as a screen reader reads them.

#include "FakeTime.h"
#include "support/AccessibilityBus.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Node = AccessibilityBus::Node;

namespace {

const Rect kTokyo{20, 20, 172, 90};

// The converter's window on the bus.
std::optional<Node> ConverterWindow(const AccessibilityBus& bus, pid_t pid) {
    for (const Node& w : bus.Windows(pid))
        if (bus.Name(w) == "When the time is..")
            return w;
    return std::nullopt;
}

// The chosen hour's line of each row, as the list under the grid names them.
std::vector<std::string> SlotLines(const AccessibilityBus& bus, const Node& window) {
    std::vector<std::string> lines;
    if (const std::optional<Node> list = bus.Find(window, "list", "Chosen hour"))
        for (const Node& item : bus.Children(*list))
            lines.push_back(bus.Name(item));
    return lines;
}

} // namespace

TEST(PlannerE2E, ThePlannerShowsARowPerClockAndTheChosenHourAtEach) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("planner");
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary)
        << "New \"Large\"\n X  20\n Y  20\n City  \"Tokyo\"\nEnd\n"
           "New \"Large\"\n X  20\n Y  220\n City  \"London\"\nEnd\n"
           "New \"Large\"\n X  20\n Y  420\n City  \"New York\"\nEnd\n";
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    env["TZ"] = "UTC";
    env["LANGUAGE"] = "en";
    env["LC_ALL"] = "C.UTF-8";
    env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"; // the toolkit's timers keep running on the real clock
    for (const char* endpoint : {"VORDA_WEB_HOST", "VORDA_UPDATE_HOST", "VORDA_SYNC_HOST"})
        env[endpoint] = "http://127.0.0.1:9";
    const std::string library = FakeTimeLibrary();
    ASSERT_FALSE(library.empty()) << "libfaketime is not installed (scripts/setup --test installs it)";
    env["LD_PRELOAD"] = library;
    env["FAKETIME"] = "@2027-01-04 23:00:00"; // Tuesday 08:00 in Tokyo
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);
    ASSERT_TRUE(XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() >= 3; }, 20s)) << "no clocks";

    // "When the time is.." from Tokyo's menu; keys can come before the focus, so each step repeats.
    const auto converterShown = [&] {
        return x.Run("xdotool search --onlyvisible --name '^When the time is..$'").ExitCode == 0;
    };
    const std::string tokyoCentre =
        std::to_string(kTokyo.X + kTokyo.W / 2) + " " + std::to_string(kTokyo.Y + kTokyo.H / 2);
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            x.Run("xdotool mousemove " + tokyoCentre + " click 3");
            if (!XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() >= 4; }, 3s))
                return false;
            x.Run("xdotool key Down Down Down Down Down Return");
            if (XSession::WaitFor(converterShown, 3s))
                return true;
            x.Run("xdotool key Escape");
            return false;
        },
        20s))
        << "no converter window from the clock menu";

    std::optional<Node> window;
    ASSERT_TRUE(XSession::WaitFor([&] { return (window = ConverterWindow(bus, vorda)).has_value(); }, 15s))
        << "the converter is not on the accessibility bus";
    // Alt+P shows the planner; the chosen hour starts at Tokyo's 09:00.
    const std::vector<std::string> atNine{"Local time: Tue 5 Jan 00:00", "Tokyo: Tue 5 Jan 09:00",
                                          "London: Tue 5 Jan 00:00", "New York: Mon 4 Jan 19:00 (-1 day)"};
    std::vector<std::string> lines;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            if (SlotLines(bus, *window).empty())
                x.Run("xdotool key alt+p");
            return (lines = SlotLines(bus, *window)) == atNine;
        },
        20s, 500ms))
        << "rows read: " << ::testing::PrintToString(lines);

    // Alt+H puts the focus in the hours; two steps right is Tokyo's 11:00 for every row.
    const std::vector<std::string> atEleven{"Local time: Tue 5 Jan 02:00", "Tokyo: Tue 5 Jan 11:00",
                                            "London: Tue 5 Jan 02:00", "New York: Mon 4 Jan 21:00 (-1 day)"};
    x.Run("xdotool key alt+h sleep 0.3 key Right sleep 0.2 key Right");
    EXPECT_TRUE(XSession::WaitFor([&] { return (lines = SlotLines(bus, *window)) == atEleven; }, 10s, 500ms))
        << "rows read: " << ::testing::PrintToString(lines);
    // The hour cells carry their place, time and colour for a screen reader too.
    EXPECT_TRUE(bus.Find(*window, "cell", "New York, Mon 4 Jan 21:00 (-1 day), between").has_value());
    EXPECT_TRUE(bus.Find(*window, "column header", "23, best hour").has_value());
    const std::string shot = x.Screenshot("planner");
    std::cout << "planner screenshot: " << shot << "\n";

    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

} // namespace vorda
