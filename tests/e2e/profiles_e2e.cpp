// Profiles in the real program, driven through the tray menu: a new empty
// profile clears the desktop, switching back brings the clock back.

#include "ProfileMenu.h"
#include "support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;

namespace {

const Rect kClock{100, 100, 172, 90};

class ProfilesE2E : public ::testing::Test {
protected:
    XSession X;
    std::string Folder = XSession::FreshFolder("profiles");
    std::string Settings = Folder + "/Vorda/vorda.ini";

    bool ClockShown() { return X.Contrast(X.Screenshot("profiles-desktop"), kClock) > 0.02; }
    bool Saved(const std::string& text) { return FileText(Settings).find(text) != std::string::npos; }
};

TEST_F(ProfilesE2E, NewEmptyProfileClearsTheDesktopAndSwitchingBackRestoresTheClock) {
    ASSERT_TRUE(X.Ok()) << "no X server with a tray";
    std::filesystem::create_directories(Folder + "/Vorda");
    std::ofstream(Settings, std::ios::binary) << "New \"Large\"\n X  100\n Y  100\n City  \"Tokyo\"\nEnd\n";
    const pid_t vorda = X.Start({VORDA_PROGRAM}, {{"APPDATA", Folder}, {"HOME", Folder}}, Folder + "/vorda.log");
    ASSERT_GT(vorda, 0);
    ASSERT_TRUE(XSession::WaitFor([&] { return ClockShown(); }, 20s)) << "no clock";
    ASSERT_TRUE(XSession::WaitFor([&] { return X.TrayIconOf("vorda").has_value(); }, 20s)) << "no tray icon";

    // "Add Profile" (below "Default" and the separator), name Work, "Copy current profile" cleared.
    const auto dialog = [&] { return X.Run("xdotool search --onlyvisible --name '^Add Profile'").ExitCode == 0; };
    ASSERT_TRUE(FromProfileMenu(X, "Down Return", dialog)) << "no add-profile dialog";
    X.Run("xdotool type Work");
    X.Run("xdotool key Tab space Return");
    ASSERT_TRUE(XSession::WaitFor([&] { return Saved("Profile \"Work\" 2\nCurrProfile \"Work\"\n"); }, 10s))
        << FileText(Settings);
    EXPECT_TRUE(XSession::WaitFor([&] { return !ClockShown(); }, 10s)) << "the clock stayed on the desktop";
    X.Run("xdotool key Return"); // "You are now using profile 'Work'"
    X.Screenshot("profiles-work");

    // Back to "Default", the first entry.
    ASSERT_TRUE(FromProfileMenu(X, "Return", [&] { return Saved("CurrProfile \"Default\"\n"); })) << FileText(Settings);
    EXPECT_TRUE(XSession::WaitFor([&] { return ClockShown(); }, 10s)) << "Default's clock did not come back";
    X.Screenshot("profiles-default");

    X.Signal(vorda, SIGTERM);
    const std::optional<int> code = X.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0);
}

} // namespace

} // namespace vorda
