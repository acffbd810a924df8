// Clocks of cities whose time the yearly-rule model gets wrong, in the real
// program under a faked clock (libfaketime): on 15 February 2027 at 12:00 UTC
// Casablanca keeps Ramadan time (+0, the model says +1) and Lord Howe Island
// its half hour of summer time (+11, the model says +11:30). Each clock's time
// is read over the accessibility bus, as a screen reader reads it.

#include "FakeTime.h"
#include "support/AccessibilityBus.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Node = AccessibilityBus::Node;

namespace {

const struct {
    const char* City;
    int X, Y;
    int Hour, Minute; // the clock's time at the faked start, to the minute
} kClocks[] = {
    {"Casablanca", 20, 20, 12, 0},
    {"Lord Howe Island", 20, 220, 23, 0},
    {"Berlin", 20, 420, 13, 0},
    {"New York", 20, 620, 7, 0},
};

std::string Settings() {
    std::string text;
    for (const auto& c : kClocks)
        text += "New \"Large\"\n X  " + std::to_string(c.X) + "\n Y  " + std::to_string(c.Y) + "\n City  \"" + c.City +
                "\"\n Format  2\nEnd\n";
    return text;
}

// The "hh:nn:ss" each clock shows, by the city name in its window.
std::map<std::string, std::string> ShownTimes(const AccessibilityBus& bus, pid_t pid) {
    static const std::regex time(R"(\d\d:\d\d:\d\d)");
    std::map<std::string, std::string> shown;
    for (const Node& w : bus.Windows(pid)) {
        std::string city, clock;
        for (const Node& n : bus.Descendants(w)) {
            const std::string name = bus.Name(n);
            for (const auto& c : kClocks)
                if (name == c.City)
                    city = name;
            if (std::regex_match(name, time))
                clock = name;
        }
        if (!city.empty() && !clock.empty())
            shown[city] = clock;
    }
    return shown;
}

} // namespace

TEST(ZonesE2E, ClocksShowTheirZonesTimeWhereTheYearlyRuleIsWrong) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("zones");
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary) << Settings();
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    env["TZ"] = "UTC";
    env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"; // the toolkit's timers keep running on the real clock
    for (const char* endpoint : {"VORDA_WEB_HOST", "VORDA_UPDATE_HOST", "VORDA_SYNC_HOST"})
        env[endpoint] = "http://127.0.0.1:9";
    // The faked clock is libfaketime preloaded into the program itself (the faketime command would
    // run it as its child, under another process id than the one the bus is asked about).
    const std::string library = FakeTimeLibrary();
    ASSERT_FALSE(library.empty()) << "libfaketime is not installed (scripts/setup --test installs it)";
    env["LD_PRELOAD"] = library;
    env["FAKETIME"] = "@2027-02-15 12:00:00";
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);

    std::map<std::string, std::string> shown;
    const bool all = XSession::WaitFor(
        [&] {
            shown = ShownTimes(bus, vorda);
            return shown.size() == std::size(kClocks);
        },
        30s, 250ms);
    const std::string shot = x.Screenshot("zones-clocks");
    if (!all) {
        std::string seen;
        for (const Node& w : bus.Windows(vorda))
            for (const Node& n : bus.Descendants(w))
                seen += "[" + bus.Name(n) + "] ";
        FAIL() << "not every clock was read (" << seen << "); see " << shot << " and " << folder << "/vorda.log";
    }
    for (const auto& c : kClocks) {
        SCOPED_TRACE(c.City);
        const std::string& time = shown[c.City];
        const int minutes = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
        // The faked clock runs on from its start: a minute of slack for a slow start.
        EXPECT_GE(minutes, c.Hour * 60 + c.Minute) << time;
        EXPECT_LE(minutes, c.Hour * 60 + c.Minute + 1) << time;
    }
    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

} // namespace vorda
