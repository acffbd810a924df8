// The time converter in the real program: opened from a clock's menu, it moves
// every clock to the entered time while it is up, and closing it brings them back.

#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace vorda {

using namespace std::chrono_literals;

namespace {

const Rect kTokyo{100, 100, 172, 90};
const Rect kLondon{400, 100, 172, 90};

// Pixels that differ between two screenshots inside area.
long DifferentPixels(const XSession& x, const std::string& a, const std::string& b, const Rect& area) {
    const std::string crop = "[" + std::to_string(area.W) + "x" + std::to_string(area.H) + "+" +
                             std::to_string(area.X) + "+" + std::to_string(area.Y) + "]";
    const CommandResult r = x.Run("compare -metric AE '" + a + crop + "' '" + b + crop + "' null: 2>&1 | cat");
    try {
        return std::stol(r.Output);
    } catch (...) {
        return -1;
    }
}

TEST(ConverterE2E, ClockMenuOpensTheConverterAndClocksFollowItUntilItCloses) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("converter");
    std::filesystem::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary)
        << "New \"Large\"\n X  100\n Y  100\n City  \"Tokyo\"\nEnd\n"
           "New \"Large\"\n X  400\n Y  100\n City  \"London\"\nEnd\n";
    const pid_t vorda = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);
    ASSERT_TRUE(XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() >= 2; }, 20s)) << "no clocks";
    const auto converterWindow = [&] { return x.Run("xdotool search --onlyvisible --name '^When the time is..$'"); };

    // Let the clocks paint, then open "When the time is.." from Tokyo's menu.
    std::string before;
    XSession::WaitFor([&] { return x.Contrast(before = x.Screenshot("converter-before"), kLondon) > 0.02; }, 10s);
    // Keys can reach a window before it has the focus: each step repeats until it shows.
    const std::string tokyoCentre =
        std::to_string(kTokyo.X + kTokyo.W / 2) + " " + std::to_string(kTokyo.Y + kTokyo.H / 2);
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            x.Run("xdotool mousemove " + tokyoCentre + " click 3");
            if (!XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() >= 3; }, 3s))
                return false;
            x.Run("xdotool key Down Down Down Down Down Return");
            if (XSession::WaitFor([&] { return converterWindow().ExitCode == 0; }, 3s))
                return true;
            x.Run("xdotool key Escape");
            return false;
        },
        20s))
        << "no converter window from the clock menu";

    // Hours on at Tokyo: London's clock shows another time, in converter mode.
    std::string during;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            x.Run("xdotool key Up");
            return DifferentPixels(x, before, during = x.Screenshot("converter-during"), kLondon) > 20;
        },
        10s, 500ms))
        << "London's clock did not follow the converter; see " << during;

    // Closing returns every clock to the real time.
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            x.Run("xdotool key Escape");
            return XSession::WaitFor([&] { return converterWindow().ExitCode != 0; }, 2s);
        },
        10s))
        << "converter still open";
    std::string after;
    EXPECT_TRUE(XSession::WaitFor(
        [&] { return DifferentPixels(x, during, after = x.Screenshot("converter-after"), kLondon) > 20; }, 10s, 250ms))
        << "London's clock stayed on the converted time; see " << after;
    EXPECT_TRUE(x.IsRunning(vorda));

    x.Signal(vorda, SIGTERM);
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0);
}

} // namespace

} // namespace vorda
