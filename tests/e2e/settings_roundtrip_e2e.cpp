// Every setting in the real program: a settings file with every kind of line
// comes back the same after a restart and after switching to another profile
// and back, and the proxy password it held reaches no file. Under
// tests/settings/with-keyring.sh the password ends up in the keyring; without a
// session bus it stays in memory.

#include "ProfileMenu.h"
#include "support/FilesHolding.h"
#include "support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;

namespace {

const std::string kPassword = "pw-" + std::to_string(::getpid()) + "-x";

// The file as the program writes it (alarms far in the future, so none rings).
const std::string kWritten = R"(AlwaysOnTop
SerialID "1234567890123456"
TransactionID "user-42"
TimeServerNext 3 4 5 6 2099 12 22 
TimeServer "time.example.test"
TimeServerUpdate 2
AutoUpdateNext 0 0 0 0 2099 1 1 
AutoUpdateManual 1
ProxyHost  "proxy.local"
ProxyPort  3128
ProxyUser  "bob"
ProxyEnabled  1
ProxyAuto  0
LocalChangeTime 4102444800
RemoteChangeTime -5
LastVordaSync 3000000000
LastFXFetch  1700000001
ProfileCount  3
Profile "Default" 1
Profile "Work" 3
CurrProfile "Work"
DefaultNote
 Text "default &#233;"
 Color 8454143
 Font
  Name "Liberation Sans"
  Size 10
  Color 255
  Italic
 End
End
DisableInternet
FeedURL "http://example.test/rss?a=1&#38;b=&#34;2&#34;"
FXCCY "EUR" "USD" 1.081200 46000.000000
City "Home Town" 1.500 5 7 3 5 7 10
City "Caf&#233; City" -3.250 0 0 0 0 0 0
New "Large"
 X  100
 Y  120
 ColorName  "Umi"
 City  "Home Town"
 Format  3
  AttachNote
   Text "plain note"
   Color 16777088
  End
  AttachNote
   Text "bold &#38; big&#10;second line"
   Color 65280
   Font
    Name "Liberation Serif"
    Size 14
    Color -2147483640
    Bold
    Underline
    StrikeOut
   End
  End
 XLU 2
  Label "My &#34;label&#34;"
 Alarm 0
  CountdownOn  1
  CountdownRepeat  0
  CountdownTime 18 0 0 0 
  CountdownDate 2099 12 8 
  CountdownSet  600
  AlarmOn  1
  AlarmTime 7 30 0 0 
  AlarmDate 2099 12 1 
  AlarmDays  31
  AlarmMsg "Wake &#8364; up"
  AlarmFile "/home/u/alarm1.wav"
  DueTime  73020.312500
 End
End
New "Logo"
 X  400
 Y  300
 ColorName  "LipStick"
 Height 86
 Logo "White"
End
New "FeedMedium"
 X  700
 Y  150
 ColorName  "LipStick"
 Font
  Name "Liberation Sans"
  Size 9
  Color 128
 End
 FeedTitlesOnly  0
 URL "http://feeds.test/a&#38;b"
End
New "FXRATE"
 X  900
 Y  40
 ColorName  "2001"
 CCY1 "EUR"
 CCY2 "GBP"
 StrikePrice  0.875000
End
New "Small"
 X  600
 Y  40
 ColorName  "1984"
 City  "Tokyo"
 Format  2
End
New "XXLarge"
 X  300
 Y  450
 ColorName  "2001"
 City  "Caf&#233; City"
 Format  1
End
)";
constexpr size_t kItemWindows = 6;

// The change stamp is the moment of the save.
std::string WithoutChangeTime(const std::string& text) {
    return std::regex_replace(text, std::regex("\nLocalChangeTime -?[0-9]+\n"), "\nLocalChangeTime *\n");
}

bool InsidePrivateKeyring() {
    return std::getenv("VORDA_TEST_KEYRING") != nullptr;
}

class SettingsRoundTrip : public ::testing::Test {
protected:
    XSession X;
    std::string Folder =
        XSession::FreshFolder(std::string("settings-roundtrip-") + (InsidePrivateKeyring() ? "keyring-" : "") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string Settings = Folder + "/Vorda/vorda.ini";
    pid_t Item = -1;

    void SetUp() override {
        ASSERT_TRUE(X.Ok()) << "no X server with a tray";
        std::filesystem::create_directories(Folder + "/Vorda");
        // A password in the clear, as an older file may hold it.
        std::string file = kWritten;
        const std::string user = "ProxyUser  \"bob\"\n";
        file.insert(file.find(user) + user.size(), "ProxyPassword  \"" + kPassword + "\"\n");
        std::ofstream(Settings, std::ios::binary) << file;
    }

    // Starts the program and waits for its tray icon and item windows.
    void Start(const std::string& log) {
        std::map<std::string, std::string> env{{"APPDATA", Folder}, {"HOME", Folder}};
        if (!InsidePrivateKeyring())
            env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/vorda-bus";
        Item = X.Start({VORDA_PROGRAM}, env, Folder + "/" + log);
        ASSERT_GT(Item, 0);
        ASSERT_TRUE(XSession::WaitFor(
            [&] { return X.TrayIconOf("vorda") && X.VisibleWindows("vorda").size() > kItemWindows; }, 20s))
            << "no tray icon or not every item window";
    }

    void Stop() {
        X.Signal(Item, SIGTERM);
        const std::optional<int> code = X.WaitExit(Item, 20s);
        ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
        EXPECT_EQ(*code, 0);
    }

    void ExpectWrittenBack() {
        EXPECT_EQ(WithoutChangeTime(FileText(Settings)), WithoutChangeTime(kWritten));
        EXPECT_EQ(FileText(Folder + "/Vorda/vorda-profile-3.ini"), kWritten.substr(kWritten.find("New \"Large\"")))
            << "the profile file holds the item blocks";
    }

    void ExpectPasswordInNoFile() {
        EXPECT_EQ(FilesHolding(Folder, kPassword), std::vector<std::string>{});
        if (InsidePrivateKeyring()) { // its home holds the keyring's files
            EXPECT_EQ(FilesHolding(std::getenv("HOME"), kPassword), std::vector<std::string>{})
                << "the keyring file is encrypted";
        }
    }
};

TEST_F(SettingsRoundTrip, RestartKeepsEverySettingAndThePasswordReachesNoFile) {
    Start("first.log");
    // The clear-text password makes the first tick save.
    EXPECT_TRUE(XSession::WaitFor([&] { return FileText(Settings).find("ProxyPassword") == std::string::npos; }, 10s));
    Stop();
    ExpectWrittenBack();
    ExpectPasswordInNoFile();
    if (InsidePrivateKeyring()) {
        EXPECT_EQ(X.Run("secret-tool lookup user ProxyPassword server Vorda").Output, kPassword);
    }

    Start("second.log");
    Stop();
    ExpectWrittenBack();
    ExpectPasswordInNoFile();
    if (InsidePrivateKeyring()) {
        EXPECT_EQ(X.Run("secret-tool lookup user ProxyPassword server Vorda").Output, kPassword)
            << "read back at start, kept";
    }
}

TEST_F(SettingsRoundTrip, SwitchingToAnotherProfileAndBackKeepsEveryItem) {
    Start("vorda.log");
    const auto saved = [&](const std::string& text) { return FileText(Settings).find(text) != std::string::npos; };
    // "Default", the first entry, has no items yet; then back to "Work".
    ASSERT_TRUE(FromProfileMenu(X, "Return", [&] { return saved("CurrProfile \"Default\"\n"); }));
    EXPECT_TRUE(XSession::WaitFor([&] { return X.VisibleWindows("vorda").size() == 1; }, 10s)) << "items left";
    ASSERT_TRUE(FromProfileMenu(X, "Down Return", [&] { return saved("CurrProfile \"Work\"\n"); }));
    EXPECT_TRUE(XSession::WaitFor([&] { return X.VisibleWindows("vorda").size() > kItemWindows; }, 10s));
    X.Screenshot("settings-roundtrip-work");
    Stop();
    ExpectWrittenBack();
    EXPECT_EQ(FileText(Folder + "/Vorda/vorda-profile-1.ini"), "") << "Default's file: no items";
    ExpectPasswordInNoFile();
}

} // namespace

} // namespace vorda
