// "Vorda Sync" between two real programs with data folders of their own and
// the real settings service on loopback. The first puts its layout directly
// over http; the second reaches the service through nginx with TLS (a
// certificate of a test authority that the program finds as the system's only
// trusted one, in a private mount namespace) and, told that its settings are
// out of date, takes the first one's layout. A check after the put says
// "Already synchronized".
#include "support/NginxProxy.h"
#include "support/ProgramFiles.h"
#include "support/SettingsService.h"
#include "support/TestCertificates.h"
#include "support/TrustedAuthority.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;

namespace {

// A user city, two clocks with notes, one with an alarm far in the future.
const std::string kLayout = R"(City "Vorda Town" 3.500 0 0 0 0 0 0
New "Large"
 X  120
 Y  140
 ColorName  "Umi"
 City  "Tokyo"
 Format  1
  AttachNote
   Text "Call the office"
   Color 16777088
  End
 Alarm 0
  CountdownOn  0
  CountdownRepeat  0
  CountdownTime 0 0 0 0 
  CountdownDate 1899 12 30 
  CountdownSet  0
  AlarmOn  1
  AlarmTime 7 30 0 0 
  AlarmDate 2099 12 1 
  AlarmDays  31
  AlarmMsg "Stand-up"
  AlarmFile ""
  DueTime  73020.312500
 End
End
New "Medium"
 X  420
 Y  160
 ColorName  "LipStick"
 City  "Vorda Town"
 Format  2
  AttachNote
   Text "Home"
   Color 8454143
  End
End
)";

// The layout part of a settings file: from its first user-city line to the end.
std::string LayoutOf(const std::string& settings) {
    const size_t city = settings.find("\nCity ");
    return city == std::string::npos ? std::string() : settings.substr(city + 1);
}

constexpr long long SyncRest = 30; // seconds "Synchronize Now" rests after a synchronisation

long long NumberAfter(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::stoll(text.substr(at + key.size()));
}

class SyncE2E : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(X.Ok()) << "no X server with a tray";
        Folder = XSession::FreshFolder("sync");
        ASSERT_TRUE(Service.Start({"--db", Folder + "/service.sqlite"}, Folder, {"--trust-proxy"})) << Service.Error();
        Id = Service.NewId();
        ASSERT_EQ(Id.size(), 32u);
        ASSERT_TRUE(Certificates.Create()) << Certificates.Error();
        ASSERT_TRUE(Nginx.Start(Certificates.Good(), Certificates.Key(), Service.Port())) << Nginx.Error();
        // The test authority as the only trusted certificate, in the form of the system's folder.
        ASSERT_TRUE(MakeTrustedFolder(Certificates.Authority(), Folder + "/trusted"));
    }

    std::string DataFolder(const std::string& name, const std::string& settings) {
        const std::string folder = Folder + "/" + name;
        std::filesystem::create_directories(folder + "/Vorda");
        std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary) << settings;
        return folder;
    }

    // The program with its Vorda Sync dialog open, talking to the service at endpoint.
    pid_t StartWithDialog(const std::string& folder, const std::string& endpoint, const std::string& log,
                          bool trustTestAuthority = false) {
        std::vector<std::string> command = {VORDA_PROGRAM, "--vorda-sync"};
        if (trustTestAuthority)
            command = TrustingOnly(Folder + "/trusted", command);
        const pid_t pid = X.Start(command, {{"APPDATA", folder}, {"HOME", folder}, {"VORDA_SYNC_HOST", endpoint}},
                                  folder + "/" + log);
        EXPECT_TRUE(XSession::WaitFor([&] { return !DialogWindow().empty(); }, 20s))
            << "no Vorda Sync dialog; see " << folder + "/" + log;
        return pid;
    }

    std::string DialogWindow() const {
        return X.Run("xdotool search --onlyvisible --name '^Vorda Sync$' 2>/dev/null | head -n 1").Output;
    }

    // "Synchronize Now" is the dialog's default button.
    void PressSynchronize() {
        ASSERT_EQ(X.Run("xdotool windowactivate --sync " + DialogWindow() + " key Return").ExitCode, 0);
    }

    // Waits for a box of the program ("Vorda") to be the active window; shoots it when named; answers OK.
    void AnswerBox(const std::string& screenshot = {}) {
        ASSERT_TRUE(XSession::WaitFor(
            [&] { return X.Run("xdotool getactivewindow getwindowname 2>/dev/null").Output == "Vorda"; }, 15s))
            << "no message box came up";
        if (!screenshot.empty())
            X.Screenshot(screenshot);
        X.Run("xdotool key Return");
    }

    void Stop(pid_t pid) {
        X.Signal(pid, SIGTERM);
        const std::optional<int> code = X.WaitExit(pid, 15s);
        ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
        EXPECT_EQ(*code, 0);
    }

    // Client areas of the item windows of one program, sorted.
    std::vector<std::string> WindowPlaces(pid_t pid) const {
        std::istringstream ids(
            X.Run("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --class '^vorda$'").Output);
        std::vector<std::string> places;
        for (std::string id; std::getline(ids, id);) {
            const std::string geometry =
                X.Run("xwininfo -id " + id + " | awk '/Absolute upper-left|Width:|Height:/ {print $NF}' | paste -sd,")
                    .Output;
            int x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(geometry.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) == 4 && w > 30) // not the tray icon
                places.push_back(geometry);
        }
        std::sort(places.begin(), places.end());
        return places;
    }

    XSession X;
    std::string Folder;
    SettingsService Service;
    TestCertificates Certificates;
    NginxProxy Nginx;
    std::string Id;
};

} // namespace

TEST_F(SyncE2E, SecondComputerTakesTheFirstOnesLayoutAndACheckAfterAPutIsAlreadySynchronized) {
    const std::string direct = "http://127.0.0.1:" + std::to_string(Service.Port());
    const std::string throughNginx = "https://127.0.0.1:" + std::to_string(Nginx.Port());

    // The first computer: nothing is stored yet, so a check finds the service's copy older; OK puts.
    const std::string first =
        DataFolder("first", "TransactionID \"" + Id + "\"\nLocalChangeTime 1700000000\n" + kLayout);
    pid_t vorda = StartWithDialog(first, direct, "first.log");
    X.Screenshot("sync-dialog");
    PressSynchronize();
    AnswerBox(); // "Remote settings are out of date. Are you sure you want to replace them?"
    ASSERT_TRUE(XSession::WaitFor([&] { return DialogWindow().empty(); }, 20s)) << "the put did not finish";
    const pid_t firstVorda = vorda;
    const std::vector<std::string> firstPlaces = WindowPlaces(firstVorda);
    ASSERT_EQ(firstPlaces.size(), 2u);
    // The finished put is saved at the next tick, without a new change time.
    std::string firstSaved;
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            firstSaved = FileText(first + "/Vorda/vorda.ini");
            return NumberAfter(firstSaved, "\nLastVordaSync ") > 0;
        },
        10s));
    const long long putTime = NumberAfter(firstSaved, "\nRemoteChangeTime ");
    ASSERT_GT(putTime, 1700000000);
    EXPECT_EQ(NumberAfter(firstSaved, "\nLocalChangeTime "), putTime);
    EXPECT_NE(Service.History(Id).find(" " + std::to_string(putTime) + " "), std::string::npos);

    // The second computer, through nginx and TLS: its last change is older than the service's copy.
    const std::string second = DataFolder("second", "TransactionID \"" + Id +
                                                        "\"\nLocalChangeTime 1000\nNew \"Small\"\n X  700\n Y  500\n"
                                                        " City  \"London\"\nEnd\n");
    vorda = StartWithDialog(second, throughNginx, "second.log", true);
    PressSynchronize();
    AnswerBox("sync-question"); // "Local settings are out of date. Are you sure you want to replace them?"
    ASSERT_TRUE(XSession::WaitFor([&] { return WindowPlaces(vorda) == firstPlaces && DialogWindow().empty(); }, 20s))
        << "the second program does not show the first one's clocks; see " << second;
    X.Screenshot("sync-second-computer");
    Stop(vorda);
    const std::string secondSaved = FileText(second + "/Vorda/vorda.ini");
    EXPECT_EQ(LayoutOf(secondSaved), LayoutOf(firstSaved)) << "cities, clocks, notes and alarms";
    EXPECT_EQ(NumberAfter(secondSaved, "\nLocalChangeTime "), putTime);
    EXPECT_NE(FileText(second + "/Vorda/vorda-before-sync.ini").find("City  \"London\""), std::string::npos);

    // The first computer again, from its tray menu once "Synchronize Now" is back: a check finds
    // both copies the same, and nothing is sent again.
    ASSERT_TRUE(XSession::WaitFor([&] { return std::time(nullptr) >= putTime + SyncRest + 1; }, 45s));
    const std::optional<Rect> icon = X.TrayIconOf("vorda");
    ASSERT_TRUE(icon.has_value());
    const std::string centre = std::to_string(icon->X + icon->W / 2) + " " + std::to_string(icon->Y + icon->H / 2);
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            const size_t windows = X.VisibleWindows("vorda").size();
            X.Run("xdotool mousemove " + centre + " click 3");
            if (XSession::WaitFor([&] { return X.VisibleWindows("vorda").size() > windows; }, 3s))
                // From the bottom, as the menu opens above the tray: Exit, Hide All, Profile, Create FX Rate, Create
                // Feed, Create Vorda, Connection Settings, Automatic Update, then Vorda Sync.
                X.Run("xdotool key --delay 50 Up Up Up Up Up Up Up Up Up Return");
            if (XSession::WaitFor([&] { return !DialogWindow().empty(); }, 3s))
                return true;
            X.Screenshot("sync-tray-menu");
            X.Run("xdotool key Escape Escape");
            return false;
        },
        20s))
        << "Vorda Sync did not open from the tray menu";
    PressSynchronize();
    AnswerBox("sync-already-synchronized"); // "Local and remote settings are already up to date."
    ASSERT_TRUE(XSession::WaitFor([&] { return DialogWindow().empty(); }, 10s));
    Stop(firstVorda);
    const std::string again = FileText(first + "/Vorda/vorda.ini");
    EXPECT_GE(NumberAfter(again, "\nLastVordaSync "), putTime + SyncRest);
    EXPECT_EQ(NumberAfter(again, "\nRemoteChangeTime "), putTime) << "no second put";
}

// The second computer synchronised long ago and has changed nothing since; its file holds a note,
// so reading it marks the settings for saving. After the first computer puts a new layout, the
// second one, started again, is offered a get, and so is a fresh installation given the same ID.
// Neither ever puts.
TEST_F(SyncE2E, UnchangedAndFreshComputersAreOfferedTheStoredLayoutNotAPut) {
    const std::string direct = "http://127.0.0.1:" + std::to_string(Service.Port());
    const std::string first =
        DataFolder("first", "TransactionID \"" + Id + "\"\nLocalChangeTime 1700000000\n" + kLayout);
    pid_t vorda = StartWithDialog(first, direct, "first.log");
    PressSynchronize();
    AnswerBox(); // "Remote settings are out of date. ..."
    ASSERT_TRUE(XSession::WaitFor([&] { return DialogWindow().empty(); }, 20s)) << "the put did not finish";
    const std::vector<std::string> firstPlaces = WindowPlaces(vorda);
    Stop(vorda);
    const std::string firstSaved = FileText(first + "/Vorda/vorda.ini");
    const long long putTime = NumberAfter(firstSaved, "\nRemoteChangeTime ");
    ASSERT_GT(putTime, 1700000000);
    const std::string history = Service.History(Id);

    const std::string second = DataFolder(
        "second", "SerialID \"5555666677778888\"\nTransactionID \"" + Id +
                      "\"\nLocalChangeTime 1600000000\nRemoteChangeTime 1600000000\nLastVordaSync 1600000000\n"
                      "New \"Small\"\n X  700\n Y  500\n City  \"London\"\n  AttachNote\n   Text \"Old note\"\n"
                      "   Color 16777088\n  End\nEnd\n");
    vorda = StartWithDialog(second, direct, "second.log");
    PressSynchronize();
    AnswerBox("sync-unchanged-computer-question"); // "Local settings are out of date. ..." with both sides' counts
    ASSERT_TRUE(XSession::WaitFor([&] { return WindowPlaces(vorda) == firstPlaces && DialogWindow().empty(); }, 20s))
        << "the second computer did not take the stored layout; see " << second;
    Stop(vorda);
    const std::string secondSaved = FileText(second + "/Vorda/vorda.ini");
    EXPECT_EQ(LayoutOf(secondSaved), LayoutOf(firstSaved));
    EXPECT_EQ(NumberAfter(secondSaved, "\nLocalChangeTime "), putTime);
    EXPECT_EQ(NumberAfter(secondSaved, "\nRemoteChangeTime "), putTime);

    // A fresh installation: no settings file at all; the ID is typed into the dialog.
    const std::string fresh = Folder + "/fresh";
    std::filesystem::create_directories(fresh);
    vorda = StartWithDialog(fresh, direct, "fresh.log");
    ASSERT_EQ(X.Run("xdotool windowactivate --sync " + DialogWindow() + " type --delay 20 '" + Id + "'").ExitCode, 0);
    PressSynchronize();
    AnswerBox("sync-fresh-installation-question");
    ASSERT_TRUE(XSession::WaitFor([&] { return WindowPlaces(vorda) == firstPlaces && DialogWindow().empty(); }, 20s))
        << "the fresh installation did not take the stored layout; see " << fresh;
    Stop(vorda);
    EXPECT_EQ(LayoutOf(FileText(fresh + "/Vorda/vorda.ini")), LayoutOf(firstSaved));

    EXPECT_EQ(Service.History(Id), history) << "only the first computer ever put";
}

} // namespace vorda
