// Exercise Time between two real programs on one X server, each with its own
// data folder and accessibility bus: the master ticks "Activate Master", the
// slave "Activate Slave" and shows an exercise clock; "Synchronize" on the
// master makes the slave's clock show the sent time plus the seconds since.
// When the master goes the slave retries every second and connects again once
// it is back. Widgets are pressed and read the way a screen reader does.

#include "ProgramSettings.h"

#include "support/AccessibilityBus.h"
#include "support/ChildProcess.h"
#include "support/XSession.h"

#include "base/DateTime.h"
#include "model/Item.h"
#include "timezone/CityDef.h"
#include "timezone/CityTables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Node = AccessibilityBus::Node;

namespace {

// A settings file as the program writes it: the "Default" profile and, for the
// slave, one Large exercise clock showing seconds; then the extra lines.
std::string SettingsFileWith(bool exerciseClock, const std::string& extra) {
    ProgramSettings model;
    if (exerciseClock) {
        Item* clock = model.Items().CreateItem();
        clock->SetKind(ItemKind::Large);
        clock->SetCity(model.Items().Cities().ExerciseCity());
        clock->ExerciseClock = true;
        clock->MoveTo(100, 100);
        clock->SetFormat(2); // hh:nn:ss
    }
    return model.Text() + extra;
}

// One program with its data folder and its own accessibility bus.
struct Program {
    Program(XSession& x, AccessibilityBus& bus, const std::string& name, const std::string& settings, int port)
        : X(x)
        , Bus(bus)
        , Folder(XSession::FreshFolder(name)) {
        fs::create_directories(Folder + "/Vorda");
        std::ofstream(Folder + "/Vorda/vorda.ini", std::ios::binary) << settings;
        Env = Bus.ProgramEnvironment();
        Env["APPDATA"] = Folder;
        Env["HOME"] = Folder;
        Env["VORDA_EXERCISE_PORT"] = std::to_string(port);
    }
    bool Start() {
        Pid = X.Start({VORDA_PROGRAM, "--exercise-time"}, Env, Folder + "/vorda.log");
        return Pid > 0;
    }
    bool Stop() {
        X.Signal(Pid, SIGTERM);
        return X.WaitExit(Pid, 15s) == std::optional<int>(0);
    }
    // The shown "Exercise Time" window (the exercise clock, a frame, is named so too).
    std::optional<Node> Window() const {
        for (const Node& w : Bus.Windows(Pid))
            if (Bus.Name(w) == "Exercise Time" && Bus.Role(w) != "frame")
                return w;
        return std::nullopt;
    }
    // Presses the control of that role and name in the window, once it is there.
    bool Press(const std::string& role, const std::string& name) const {
        return XSession::WaitFor(
            [&] {
                const std::optional<Node> w = Window();
                const std::optional<Node> control = w ? Bus.Find(*w, role, name) : std::nullopt;
                return control && Bus.Press(*control);
            },
            20s, 250ms);
    }
    // Some text in the window reads name (a status text, say).
    bool Shows(const std::string& name, std::chrono::milliseconds timeout = 10s) const {
        return XSession::WaitFor(
            [&] {
                const std::optional<Node> w = Window();
                if (!w)
                    return false;
                for (const Node& n : Bus.Descendants(*w))
                    if (Bus.Name(n) == name)
                        return true;
                return false;
            },
            timeout, 100ms);
    }
    // The time the exercise clock shows ("hh:nn:ss"), found by its city name.
    std::string ClockTime() const {
        static const std::regex time(R"(\d\d:\d\d:\d\d)");
        for (const Node& w : Bus.Windows(Pid)) {
            if (Bus.Name(w) == "Exercise Time" && Bus.Role(w) != "frame")
                continue;
            std::string shown;
            bool exercise = false;
            for (const Node& n : Bus.Descendants(w)) {
                const std::string name = Bus.Name(n);
                exercise = exercise || name == "Exercise Time";
                if (std::regex_match(name, time))
                    shown = name;
            }
            if (exercise && !shown.empty())
                return shown;
        }
        return {};
    }

    XSession& X;
    AccessibilityBus& Bus;
    std::string Folder;
    std::map<std::string, std::string> Env;
    pid_t Pid = -1;
};

int SecondsOfDay(const std::string& hhnnss) {
    return std::stoi(hhnnss.substr(0, 2)) * 3600 + std::stoi(hhnnss.substr(3, 2)) * 60 + std::stoi(hhnnss.substr(6, 2));
}

TEST(ExerciseTimeE2E, SlaveClockRunsOnFromTheMastersTimeAndTheSlaveReconnects) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const int port = ChildProcess::FreePort();
    ASSERT_GT(port, 0);

    // A sent time far from the real one, so the slave's clock cannot show it before it arrives.
    const std::time_t now = std::time(nullptr);
    const int sentHour = (std::gmtime(&now)->tm_hour + 12) % 24;
    const int sentSeconds = sentHour * 3600 + 5 * 60 + 9;
    const std::string folder = XSession::FreshFolder("exercise");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";
    Program master(x, bus, "exercise-master",
                   SettingsFileWith(false, "ETSyncTime " + std::to_string(sentHour) + " 5 9 0 2011 12 23\n"), port);
    Program slave(x, bus, "exercise-slave", SettingsFileWith(true, "ETMaster \"127.0.0.1\"\n"), port);
    ASSERT_TRUE(master.Start() && slave.Start());

    // The master's user turns to the "Master" tab (the window opens on "Slave").
    ASSERT_TRUE(master.Press("page tab", "Master")) << "see " << master.Folder << "/vorda.log";
    ASSERT_TRUE(master.Press("check box", "Activate Master")) << "see " << master.Folder << "/vorda.log";
    ASSERT_TRUE(slave.Press("check box", "Activate Slave")) << "see " << slave.Folder << "/vorda.log";
    ASSERT_TRUE(slave.Shows("Connected")) << "the slave did not connect";
    ASSERT_TRUE(master.Shows("127.0.0.1")) << "the master does not list the slave";

    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(master.Press("push button", "Synchronize"));
    std::string shown;
    std::chrono::steady_clock::time_point before, after;
    const bool arrived = XSession::WaitFor(
        [&] {
            before = std::chrono::steady_clock::now();
            shown = slave.ClockTime();
            after = std::chrono::steady_clock::now();
            return !shown.empty() && SecondsOfDay(shown) / 3600 == sentHour;
        },
        10s, 50ms);
    const std::string shot = x.Screenshot("exercise-slave-clock");
    ASSERT_TRUE(arrived) << "the slave's exercise clock shows \"" << shown << "\"; see " << shot;
    const auto seconds = [&](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double>(t - pressed).count();
    };
    std::printf("Synchronize to the slave's clock showing it, read over the accessibility bus: %.2f s\n",
                seconds(after));

    // The sent time plus the seconds since it arrived: never more than since the press, and running on
    // with the real clock (a second of slack each side for the tick and for a loaded machine).
    const int firstElapsed = SecondsOfDay(shown) - sentSeconds;
    EXPECT_GE(firstElapsed, 0) << shown;
    EXPECT_LE(firstElapsed, static_cast<int>(std::ceil(seconds(after))) + 1) << shown;
    const auto firstBefore = before, firstAfter = after;
    XSession::WaitFor([&] { return std::chrono::steady_clock::now() - firstAfter > 4s; }, 6s, 100ms);
    before = std::chrono::steady_clock::now();
    shown = slave.ClockTime();
    after = std::chrono::steady_clock::now();
    ASSERT_FALSE(shown.empty());
    const int ranOn = SecondsOfDay(shown) - sentSeconds - firstElapsed;
    const double least = std::chrono::duration<double>(before - firstAfter).count();
    const double most = std::chrono::duration<double>(after - firstBefore).count();
    EXPECT_GE(ranOn, static_cast<int>(least) - 2) << shown;
    EXPECT_LE(ranOn, static_cast<int>(std::ceil(most)) + 1) << shown;
    EXPECT_LE(SecondsOfDay(shown) - sentSeconds, static_cast<int>(std::ceil(seconds(after))) + 1) << shown;

    // The master goes: the slave retries; the master comes back and is ticked again: it connects.
    ASSERT_TRUE(master.Stop());
    EXPECT_TRUE(slave.Shows("Reconnecting..")) << "see " << x.Screenshot("exercise-slave-reconnecting");
    ASSERT_TRUE(master.Start());
    ASSERT_TRUE(master.Press("check box", "Activate Master"));
    ASSERT_TRUE(master.Press("page tab", "Master"));
    EXPECT_TRUE(master.Shows("127.0.0.1")) << "the master does not list the slave again";
    EXPECT_TRUE(slave.Shows("Connected")) << "the slave did not come back";

    EXPECT_TRUE(slave.Stop());
    EXPECT_TRUE(master.Stop());
    std::error_code none;
    EXPECT_FALSE(fs::exists(slave.Folder + "/vorda.log.clock", none)) << "nobody set a clock";
}

} // namespace

} // namespace vorda
