#include "support/ProgramFiles.h"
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

// The program as `cmake --install` lays it out, in a folder of its own.
class InstalledVorda : public ::testing::Test {
protected:
    static std::string Program;

    static void SetUpTestSuite() {
        const std::string prefix = XSession::FreshFolder("installed");
        // The quotes keep paths with blanks in one piece for the shell. Only standard output is
        // dropped, so error messages of a failed install still appear.
        const std::string command = std::string("'") + VORDA_CMAKE + "' --install '" + VORDA_BINARY_DIR +
                                    "' --prefix '" + prefix + "' >/dev/null";
        if (std::system(command.c_str()) == 0)
            Program = prefix + "/bin/vorda";
    }

    // A data folder whose settings name one Tokyo clock at (100, 100).
    static std::string TokyoDataFolder(const std::string& name) {
        const std::string folder = XSession::FreshFolder(name);
        fs::create_directories(folder + "/Vorda");
        // The no-tray message silenced: these tests count the program's windows.
        std::ofstream(folder + "/Vorda/vorda.ini")
            << "NoTrayMessageOff\nNew \"Large\"\n X  100\n Y  100\n City  \"Tokyo\"\nEnd\n";
        return folder;
    }

    pid_t StartVorda(XSession& x, const std::string& folder, const std::string& log) {
        // APPDATA and HOME both lead to the test's folder, away from the settings of whoever runs
        // the tests. Starting in "/" means that data cannot be found by luck through the working
        // directory.
        return x.Start({Program}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/" + log, "/");
    }

    // Opens the first instance's menu through a second start; the second ends with 0.
    static void ExpectSecondStartOpensMenu(XSession& x, pid_t second, size_t windowsBefore, const char* shot) {
        // windowsBefore has to be counted before the second start, or the menu could already be
        // included. The function returns void because ASSERT needs that, so a caller continues
        // after a failure here.
        const std::optional<int> code = x.WaitExit(second, 15s);
        ASSERT_TRUE(code.has_value()) << "the second start did not end";
        EXPECT_EQ(*code, 0);
        EXPECT_TRUE(XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() > windowsBefore; }, 10s))
            << "no menu appeared";
        x.Screenshot(shot);
    }
};

std::string InstalledVorda::Program;

// A user's prefix gets the program alone; the service comes only when asked for, and its system
// unit never lands where systemd would not read it.
TEST_F(InstalledVorda, UnderAUserPrefixTheServiceComesOnlyWhenAskedAndNeverItsUnit) {
    ASSERT_FALSE(Program.empty()) << "cmake --install failed";
    const fs::path prefix = fs::path(Program).parent_path().parent_path();
    EXPECT_FALSE(fs::exists(prefix / "bin/vorda-service"));
    EXPECT_FALSE(fs::exists(prefix / "lib/systemd"));
#ifdef VORDA_HAS_SERVICE
    const std::string command = std::string("'") + VORDA_CMAKE + "' --install '" + VORDA_BINARY_DIR +
                                "' --component service --prefix '" + prefix.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::exists(prefix / "bin/vorda-service"));
    EXPECT_FALSE(fs::exists(prefix / "lib/systemd"));
#endif
}

TEST_F(InstalledVorda, StartedFromRootItFindsItsDataAndShowsTheClock) {
    ASSERT_FALSE(Program.empty()) << "cmake --install failed";
    XSession x;
    ASSERT_TRUE(x.Ok());
    const std::string folder = TokyoDataFolder("installed-tokyo");
    const pid_t vorda = StartVorda(x, folder, "vorda.log");

    // The tray icon counts as a visible window too, so one clock makes two.
    ASSERT_TRUE(XSession::WaitFor([&] { return x.TrayIconOf("vorda") && x.VisibleWindows("vorda").size() >= 2; }, 20s))
        << "no clock window";
    x.Screenshot("installed-tokyo");
    for (const std::string& id : x.VisibleWindows("vorda")) {
        const std::string states = x.Run("xprop -id " + id + " _NET_WM_STATE").Output;
        if (states.find("not found") == std::string::npos) { // the tray icon carries no state
            EXPECT_NE(states.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << "in the task bar: " << id;
        }
    }

    x.Signal(vorda, SIGTERM);
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    // Saved on the way out: the clock kept the city found in the installed database.
    EXPECT_NE(FileText(folder + "/Vorda/vorda.ini").find("City  \"Tokyo\""), std::string::npos);
}

TEST_F(InstalledVorda, SecondStartOpensTheMenuOfTheFirstAndEnds) {
    ASSERT_FALSE(Program.empty());
    XSession x;
    ASSERT_TRUE(x.Ok());
    const std::string folder = TokyoDataFolder("installed-second");
    const pid_t first = StartVorda(x, folder, "first.log");
    ASSERT_TRUE(XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() >= 2; }, 20s));
    const size_t before = x.VisibleWindows("vorda").size();
    x.Run("xdotool mousemove 640 300");

    ExpectSecondStartOpensMenu(x, StartVorda(x, folder, "second.log"), before, "installed-second-menu");
    EXPECT_TRUE(x.IsRunning(first));
    // Exactly one window more: the menu. The check inside the helper would also accept several.
    EXPECT_EQ(x.VisibleWindows("vorda").size(), before + 1) << "no second set of windows";
}

TEST_F(InstalledVorda, WithoutTrayItKeepsRunningAndTheSecondStartReachesTheMenu) {
    ASSERT_FALSE(Program.empty());
    XSession x(XSession::Desktop::BareServer);
    ASSERT_TRUE(x.Ok());
    const std::string folder = TokyoDataFolder("installed-no-tray");
    const pid_t first = StartVorda(x, folder, "first.log");
    // With no tray there is no icon window, so the clock alone is enough here, where the other
    // tests wait for two windows.
    ASSERT_TRUE(XSession::WaitFor([&] { return !x.VisibleWindows("vorda").empty(); }, 20s)) << "no clock window";
    const size_t before = x.VisibleWindows("vorda").size();
    EXPECT_FALSE(x.TrayIconOf("vorda"));
    // Still there a while later, with nowhere to dock its icon.
    EXPECT_FALSE(XSession::WaitFor([&] { return !x.IsRunning(first); }, 3s));

    ExpectSecondStartOpensMenu(x, StartVorda(x, folder, "second.log"), before, "installed-no-tray-menu");
    EXPECT_TRUE(x.IsRunning(first));
}

} // namespace

} // namespace vorda
