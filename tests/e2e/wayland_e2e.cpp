// The real program on headless Wayland compositors: through XWayland on sway (which
// places every X11 window itself) and natively on weston (where no window has a place
// a program can set or read). Either way the places in the settings file are the ones
// the user chose, session after session.
#include "support/ProgramFiles.h"
#include "support/WaylandSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

namespace vorda {

using namespace std::chrono_literals;

namespace {

using Place = std::pair<int, int>;

std::string Ini(const std::vector<Place>& places) {
    std::ostringstream ini;
    for (const auto& [x, y] : places)
        ini << "New \"Large\"\n X  " << x << "\n Y  " << y
            << "\n ColorName  \"Ame\"\n City  \"Tokyo\"\n Format  1\nEnd\n";
    return ini.str();
}

// The item places a settings file holds, in file order.
std::vector<Place> PlacesIn(const std::string& text) {
    static const std::regex place("\n X  (-?[0-9]+)\n Y  (-?[0-9]+)\n");
    std::vector<Place> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place); it != std::sregex_iterator(); ++it)
        found.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return found;
}

std::string Describe(const std::vector<Place>& places) {
    std::string out;
    for (const auto& [x, y] : places)
        out += std::to_string(x) + "," + std::to_string(y) + " ";
    return out;
}

bool IsDialog(const WaylandSession& session, const std::string& id) {
    return session.Run("xprop -id " + id + " _NET_WM_WINDOW_TYPE").Output.find("DIALOG") != std::string::npos;
}

// Mapped item windows of the program on XWayland, with their places (the tray icon and boxes left out).
std::vector<Rect> ItemWindowsOn(const WaylandSession& session) {
    std::vector<Rect> found;
    std::istringstream ids(session.Run("xdotool search --onlyvisible --class ^vorda$").Output);
    for (std::string id; std::getline(ids, id);) {
        std::istringstream info(session.Run("xwininfo -id " + id).Output);
        Rect r;
        for (std::string line; std::getline(info, line);) {
            std::sscanf(line.c_str(), " Absolute upper-left X: %d", &r.X);
            std::sscanf(line.c_str(), " Absolute upper-left Y: %d", &r.Y);
            std::sscanf(line.c_str(), " Width: %d", &r.W);
            std::sscanf(line.c_str(), " Height: %d", &r.H);
        }
        if (r.W > 30 && !IsDialog(session, id))
            found.push_back(r);
    }
    return found;
}

// Mapped windows of the program that are message boxes (their title is the program's name).
std::vector<std::string> NoticeBoxes(const WaylandSession& session) {
    std::vector<std::string> found;
    std::istringstream ids(session.Run("xdotool search --onlyvisible --class ^vorda$").Output);
    for (std::string id; std::getline(ids, id);) {
        if (IsDialog(session, id))
            found.push_back(id);
    }
    return found;
}

struct Folder {
    std::string Path;
    std::string SettingsFile;
};

Folder DataFolder(const std::string& name, const std::vector<Place>& places) {
    Folder folder{XSession::FreshFolder(name), {}};
    std::filesystem::create_directories(folder.Path + "/Vorda");
    folder.SettingsFile = folder.Path + "/Vorda/vorda.ini";
    std::ofstream(folder.SettingsFile) << Ini(places);
    return folder;
}

const std::vector<Place> kFiveClocks{{60, 40}, {400, 120}, {760, 260}, {1040, 500}, {1500, 300}};

// sway places every X11 window itself (in the middle of an output): the clocks show
// there, and the places they were saved at stay in the file over two sessions.
TEST(WaylandE2E, SwayThroughXWaylandKeepsFiveSavedPlacesOverSessions) {
    WaylandSession sway(WaylandSession::Compositor::Sway);
    ASSERT_TRUE(sway.Ok()) << "no headless sway with XWayland";
    const Folder folder = DataFolder("wayland-sway-sessions", kFiveClocks);
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        const pid_t vorda = sway.Start({VORDA_PROGRAM}, {{"APPDATA", folder.Path}, {"HOME", folder.Path}},
                                       folder.Path + "/vorda-" + std::to_string(session) + ".log", true);
        ASSERT_TRUE(XSession::WaitFor([&] { return ItemWindowsOn(sway).size() == 5; }, 30s))
            << "the clocks did not come up through XWayland";
        if (session == 1) {
            // sway put the clocks elsewhere than they were saved: one notice says so.
            EXPECT_TRUE(XSession::WaitFor([&] { return !NoticeBoxes(sway).empty(); }, 20s)) << "no notice";
            sway.Screenshot("wayland-sway-xwayland");
        }
        sway.Signal(vorda, SIGTERM); // as at logout
        ASSERT_TRUE(sway.WaitExit(vorda, 20s).has_value());
        const std::vector<Place> saved = PlacesIn(FileText(folder.SettingsFile));
        EXPECT_EQ(saved, kFiveClocks) << Describe(saved);
    }
}

// The second output goes and comes back: the clocks stay on what is left of the
// desktop, and their saved places stay what they were.
TEST(WaylandE2E, OutputThatGoesAndComesBackLeavesTheSavedPlaces) {
    WaylandSession sway(WaylandSession::Compositor::Sway);
    ASSERT_TRUE(sway.Ok()) << "no headless sway with XWayland";
    const std::vector<Place> places{{100, 100}, {700, 300}, {1400, 80}, {1900, 400}};
    const Folder folder = DataFolder("wayland-sway-outputs", places);
    const pid_t vorda = sway.Start({VORDA_PROGRAM}, {{"APPDATA", folder.Path}, {"HOME", folder.Path}},
                                   folder.Path + "/vorda.log", true);
    ASSERT_TRUE(XSession::WaitFor([&] { return ItemWindowsOn(sway).size() == 4; }, 30s));
    ASSERT_EQ(sway.Run("swaymsg output HEADLESS-2 disable >/dev/null").ExitCode, 0);
    std::vector<Rect> shown;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            shown = ItemWindowsOn(sway);
            return shown.size() == 4 && std::all_of(shown.begin(), shown.end(), [](const Rect& r) {
                       return r.X >= 0 && r.Y >= 0 && r.X + r.W <= 1280 && r.Y + r.H <= 720;
                   });
        },
        20s))
        << "a clock is not on the output that is left";
    sway.Screenshot("wayland-sway-one-output");
    ASSERT_EQ(sway.Run("swaymsg output HEADLESS-2 enable >/dev/null").ExitCode, 0);
    EXPECT_TRUE(XSession::WaitFor([&] { return ItemWindowsOn(sway).size() == 4; }, 20s));
    sway.Signal(vorda, SIGTERM);
    ASSERT_TRUE(sway.WaitExit(vorda, 20s).has_value());
    const std::vector<Place> saved = PlacesIn(FileText(folder.SettingsFile));
    EXPECT_EQ(saved, places) << Describe(saved);
}

// Natively on weston no place is known: the file keeps the saved ones, and the notice
// that says why was not silenced by itself.
TEST(WaylandE2E, WestonNativelyLeavesTheSavedPlacesAsTheyWere) {
    WaylandSession weston(WaylandSession::Compositor::Weston);
    ASSERT_TRUE(weston.Ok()) << "no headless weston";
    const Folder folder = DataFolder("wayland-weston-native", kFiveClocks);
    const std::map<std::string, std::string> env{{"APPDATA", folder.Path}, {"HOME", folder.Path}};
    const pid_t vorda = weston.Start({VORDA_PROGRAM}, env, folder.Path + "/vorda.log", false);
    // A second start hands over to the first and ends: the first runs its loop by then.
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            const pid_t again = weston.Start({VORDA_PROGRAM}, env, folder.Path + "/again.log", false);
            return weston.WaitExit(again, 20s) == 0;
        },
        60s, 1s));
    weston.Screenshot("wayland-weston-native");
    weston.Signal(vorda, SIGTERM);
    ASSERT_TRUE(weston.WaitExit(vorda, 20s).has_value());
    const std::string text = FileText(folder.SettingsFile);
    const std::vector<Place> saved = PlacesIn(text);
    EXPECT_EQ(saved, kFiveClocks) << Describe(saved);
    EXPECT_EQ(text.find("PlacementMessageOff"), std::string::npos);
}

} // namespace

} // namespace vorda
