// The settings file survives the program being killed at any moment around
// its save: after every SIGKILL "vorda.ini" is either the file as it was or a
// complete new one, never a mix or a cut. And a settings file that cannot be
// written is told, without holding up a close request.

#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace vorda {

using namespace std::chrono_literals;

namespace {

constexpr int kItems = 100;

// AlwaysOnTop makes the first tick save (the command marks a change).
std::string StartFile() {
    std::string file = "AlwaysOnTop\nSerialID \"1111222233334444\"\nLocalChangeTime 0\n"
                       "ProfileCount  1\nProfile \"Default\" 1\nCurrProfile \"Default\"\n";
    for (int i = 0; i < kItems; ++i) {
        file += "New \"Small\"\n X  " + std::to_string(i % 10 * 90) + "\n Y  " + std::to_string(i / 10 * 50) + "\n";
        for (int n = 0; n < 5; ++n) {
            file += "  AttachNote\n   Text \"note " + std::to_string(n) + "\"\n   Color 16777088\n  End\n";
        }
        file += "End\n";
    }
    return file;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        if (at == 0 || text[at - 1] == '\n') {
            ++count;
        }
    }
    return count;
}

// A whole file written by the program: every item, ending with the last one's "End".
::testing::AssertionResult Whole(const std::string& text) {
    if (CountLines(text, "New \"Small\"\n") != kItems) {
        return ::testing::AssertionFailure() << "items: " << CountLines(text, "New \"Small\"\n");
    }
    if (text.size() < 4 || text.compare(text.size() - 4, 4, "End\n") != 0) {
        return ::testing::AssertionFailure() << "cut off";
    }
    if (CountLines(text, "SerialID \"1111222233334444\"\n") != 1) {
        return ::testing::AssertionFailure() << "no installation ID";
    }
    return ::testing::AssertionSuccess();
}

TEST(SettingsCrashE2E, KilledAroundItsSaveTheFileIsOldOrNewNeverBroken) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("settings-crash");
    const std::filesystem::path data = std::filesystem::path(folder) / "Vorda";
    std::filesystem::create_directories(data);
    const std::filesystem::path ini = data / "vorda.ini";
    std::ofstream(ini, std::ios::binary) << StartFile();

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(200, 2500);
    int saved = 0; // runs killed after their save (the file changed)
    std::string previous = ReadAll(ini);
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const pid_t vorda = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
        ASSERT_GT(vorda, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        x.Signal(vorda, SIGKILL);
        ASSERT_TRUE(x.WaitExit(vorda, 10s).has_value());
        const std::string text = ReadAll(ini);
        ASSERT_TRUE(Whole(text)) << "after a kill; the file is kept in " << ini;
        saved += text != previous ? 1 : 0;
        previous = text;
    }

    // And a normal run saves and ends cleanly, so the kills above did meet saves.
    std::ofstream(ini, std::ios::binary) << StartFile();
    const pid_t vorda = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);
    EXPECT_TRUE(XSession::WaitFor([&] { return CountLines(ReadAll(ini), "ProxyAuto  1\n") == 1; }, 20s));
    x.Signal(vorda, SIGTERM);
    EXPECT_EQ(x.WaitExit(vorda, 15s), std::optional<int>(0));
    EXPECT_TRUE(Whole(ReadAll(ini)));
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "vorda.ini" || name == "vorda-profile-1.ini") << "left behind: " << name;
    }
    RecordProperty("runs_with_a_finished_save", saved);
}

// The message box of a save that failed is open: a close request ends the
// program (with the box's own exit code) instead of opening another box.
TEST(SettingsCrashE2E, CloseRequestWhileTheSettingsCannotBeWrittenEndsTheProgram) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    for (const int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        const std::string folder = XSession::FreshFolder("settings-unwritable-" + std::to_string(number));
        // The data folder's place is taken by a file, so it can be neither made nor written; the
        // settings are then read from the working folder, where AlwaysOnTop makes the first tick save.
        std::ofstream(folder + "/Vorda") << "not a folder";
        std::filesystem::create_directories(folder + "/work");
        std::ofstream(folder + "/work/vorda.ini", std::ios::binary) << "AlwaysOnTop\n";
        const pid_t vorda =
            x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log", folder + "/work");
        ASSERT_GT(vorda, 0);
        std::string box;
        ASSERT_TRUE(XSession::WaitFor(
            [&] {
                for (const std::string& id : x.VisibleWindows("vorda")) {
                    if (x.Run("xprop -id " + id + " _NET_WM_WINDOW_TYPE").Output.find("_NET_WM_WINDOW_TYPE_DIALOG") !=
                        std::string::npos)
                        box = id;
                }
                return !box.empty();
            },
            20s))
            << "no message box";
        x.Screenshot("settings-unwritable-box");
        x.Signal(vorda, number);
        EXPECT_EQ(x.WaitExit(vorda, 5s), std::optional<int>(255)) << "still running, or ended otherwise";
    }
}

} // namespace

} // namespace vorda
