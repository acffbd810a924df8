// Item windows of the real program on a private X server: sizes, places,
// borderless tool windows, dragging with snapping, and screenshots.
#include "TrayMenu.h"

#include "support/ProgramFiles.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;

namespace {

struct Clock {
    const char* Kind;
    int X, Y;
    int W, H; // expected client size
    const char* Label = "";
};

struct Window {
    std::string Id;
    Rect R;
};

// Client area of a window on the screen.
Rect GeometryOf(const XSession& x, const std::string& id) {
    std::istringstream out(x.Run("xwininfo -id " + id).Output);
    Rect r;
    for (std::string line; std::getline(out, line);) {
        int value = 0;
        if (std::sscanf(line.c_str(), " Absolute upper-left X: %d", &value) == 1)
            r.X = value;
        else if (std::sscanf(line.c_str(), " Absolute upper-left Y: %d", &value) == 1)
            r.Y = value;
        else if (std::sscanf(line.c_str(), " Width: %d", &value) == 1)
            r.W = value;
        else if (std::sscanf(line.c_str(), " Height: %d", &value) == 1)
            r.H = value;
    }
    return r;
}

// Mapped item windows of the program with their geometry (the tray icon left out).
std::vector<Window> ItemWindows(const XSession& x) {
    std::vector<Window> found;
    for (const std::string& id : x.VisibleWindows("vorda")) {
        const Rect r = GeometryOf(x, id);
        if (r.W > 30)
            found.push_back({id, r});
    }
    return found;
}

std::string Ini(const std::vector<Clock>& clocks, const char* scheme) {
    std::ostringstream ini;
    for (const Clock& c : clocks) {
        ini << "New \"" << c.Kind << "\"\n X  " << c.X << "\n Y  " << c.Y << "\n ColorName  \"" << scheme
            << "\"\n City  \"Tokyo\"\n Format  1\n";
        if (*c.Label)
            ini << "  Label \"" << c.Label << "\"\n";
        ini << "End\n";
    }
    return ini.str();
}

// Starts the program with these clocks and waits until all of them are mapped.
pid_t StartWith(XSession& x, const std::string& name, const std::string& ini, size_t windows) {
    const std::string folder = XSession::FreshFolder(name);
    std::filesystem::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini") << ini;
    const pid_t pid = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
    EXPECT_TRUE(XSession::WaitFor([&] { return ItemWindows(x).size() >= windows; }, 20s))
        << "item windows did not come up; see " << folder;
    return pid;
}

const Window* Find(const std::vector<Window>& windows, const Clock& c) {
    for (const Window& w : windows)
        if (w.R.X == c.X && w.R.Y == c.Y && w.R.W == c.W && w.R.H == c.H)
            return &w;
    return nullptr;
}

// Presses at (fromX, y), moves in steps of 10 pixels to (toX, y) and releases; with Shift held when asked.
int DragAlong(const XSession& x, int fromX, int toX, int y, bool shift = false) {
    std::ostringstream cmd;
    cmd << "xdotool" << (shift ? " keydown shift" : "") << " mousemove " << fromX << " " << y << " mousedown 1";
    for (int px = fromX; px != toX;) {
        px += (toX < px) ? std::max(-10, toX - px) : std::min(10, toX - px);
        cmd << " sleep 0.05 mousemove " << px << " " << y;
    }
    cmd << " sleep 0.1 mouseup 1" << (shift ? " keyup shift" : "");
    return x.Run(cmd.str()).ExitCode;
}

int LeftOf(const XSession& x, const Clock& c) {
    for (const Window& w : ItemWindows(x))
        if (w.R.Y == c.Y && w.R.W == c.W)
            return w.R.X;
    return -1;
}

TEST(WindowsE2E, FiveSizesComeUpBorderlessOutOfTheTaskBarAtTheirPlaces) {
    const std::vector<Clock> clocks = {
        {"XXLarge", 0, 0, 694, 362},   {"XLarge", 0, 372, 346, 182}, {"Large", 356, 372, 172, 90},
        {"Medium", 538, 372, 172, 44}, {"Small", 720, 372, 87, 44},  {"Large", 817, 372, 172, 111, "Head office"},
    };
    for (const char* scheme : {"Ame", "LipStick"}) {
        SCOPED_TRACE(scheme);
        XSession x;
        ASSERT_TRUE(x.Ok()) << "no X server with a tray";
        const std::string name = std::string("windows-sizes-") + scheme;
        const pid_t vorda = StartWith(x, name, Ini(clocks, scheme), clocks.size());
        std::vector<Window> windows;
        XSession::WaitFor(
            [&] {
                windows = ItemWindows(x);
                return std::all_of(clocks.begin(), clocks.end(), [&](const Clock& c) { return Find(windows, c); });
            },
            10s);
        for (const Clock& c : clocks) {
            const Window* w = Find(windows, c);
            EXPECT_TRUE(w) << c.Kind << " " << c.W << "x" << c.H << " at " << c.X << "," << c.Y;
            if (!w)
                continue;
            const std::string props = x.Run("xprop -id " + w->Id + " _MOTIF_WM_HINTS _NET_WM_STATE").Output;
            EXPECT_NE(props.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << props;
            EXPECT_NE(props.find("= 0x2, 0x1, 0x0"), std::string::npos) << "decorations left on: " << props;
        }
        const std::string shot = x.Screenshot(name);
        EXPECT_GT(x.Contrast(shot, {0, 0, 694, 362}), 0.02) << shot;
        x.Signal(vorda, SIGTERM);
        EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
    }
}

TEST(WindowsE2E, DraggingByTheNamePanelSnapsToTheDesktopEdgeWithinNinePixels) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const pid_t vorda = StartWith(x, "windows-drag", Ini({{"Large", 100, 100, 172, 90}}, "Ame"), 1);
    const Clock clock{"Large", 100, 100, 172, 90};
    const auto left = [&] { return LeftOf(x, clock); };
    ASSERT_TRUE(XSession::WaitFor([&] { return left() == 100; }, 10s));

    // The name panel is grabbed 50 pixels from the window's left edge.
    ASSERT_EQ(DragAlong(x, 150, 60, 110), 0); // proposed left edge 10
    EXPECT_TRUE(XSession::WaitFor([&] { return left() == 10; }, 5s)) << "left edge at " << left();
    ASSERT_EQ(DragAlong(x, 60, 59, 110), 0); // proposed left edge 9
    EXPECT_TRUE(XSession::WaitFor([&] { return left() == 0; }, 5s)) << "left edge at " << left();
    x.Screenshot("windows-drag");
    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

TEST(WindowsE2E, ShiftDragMovesEveryWindowAndTheRightClickMenuEndsADrag) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const Clock a{"Large", 200, 100, 172, 90};
    const Clock b{"Medium", 500, 300, 172, 44};
    const pid_t vorda = StartWith(x, "windows-group", Ini({a, b}, "Leaf"), 2);
    ASSERT_TRUE(XSession::WaitFor([&] { return LeftOf(x, a) == 200 && LeftOf(x, b) == 500; }, 10s));

    ASSERT_EQ(DragAlong(x, 250, 290, 110, true), 0);
    EXPECT_TRUE(XSession::WaitFor([&] { return LeftOf(x, a) == 240 && LeftOf(x, b) == 540; }, 5s))
        << "lefts at " << LeftOf(x, a) << " and " << LeftOf(x, b);

    // A right press opens the clock menu; the pointer moving afterwards moves nothing.
    const size_t mapped = x.VisibleWindows("vorda").size();
    x.Run("xdotool mousemove 290 110 click 3");
    EXPECT_TRUE(XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() > mapped; }, 5s)) << "no menu";
    x.Screenshot("windows-clock-menu");
    x.Run("xdotool key Escape mousemove 400 200 sleep 0.3");
    EXPECT_EQ(LeftOf(x, a), 240);
    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

// The window whose title starts with title, opened by keys in the tray menu; empty when none opened.
std::string OpenFromTrayMenu(XSession& x, const std::string& keys, const std::string& title) {
    std::string found;
    FromTrayMenu(x, keys, [&] {
        for (const std::string& id : x.VisibleWindows("vorda"))
            if (x.WindowName(id).rfind(title, 0) == 0)
                found = id;
        return !found.empty();
    });
    return found;
}

TEST(WindowsE2E, CreateVordaFromTheTrayMenuMakesARowOfTheChosenCitiesAtThePointer) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("windows-create");
    const pid_t vorda = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
    std::optional<Rect> icon;
    ASSERT_TRUE(XSession::WaitFor([&] { return (icon = x.TrayIconOf("vorda")).has_value(); }, 20s)) << "no tray icon";

    // "Create Vorda" is the ninth entry.
    const std::string picker =
        OpenFromTrayMenu(x, "Down Down Down Down Down Down Down Down Down Return", "Please select a city");
    ASSERT_FALSE(picker.empty()) << "the city picker did not open";

    // Into the tree (below the search box), "<All Cities>" by typing, then Tokyo and the two rows after it in
    // the table.
    const Rect p = GeometryOf(x, picker);
    x.Run("xdotool mousemove " + std::to_string(p.X + 40) + " " + std::to_string(p.Y + 100) +
          " click 1 sleep 0.3 type --delay 50 '<All Ci'");
    x.Run("xdotool key Tab sleep 0.2 type --delay 50 Tokyo");
    x.Run("xdotool key shift+Down shift+Down sleep 0.3");
    x.Screenshot("windows-create-picker");
    x.Run("xdotool mousemove 500 300 key Return");

    // A row of Large clocks, each centred on its grid point from the pointer to the right.
    const std::vector<Clock> row = {
        {"Large", 414, 255, 172, 90}, {"Large", 586, 255, 172, 90}, {"Large", 758, 255, 172, 90}};
    std::vector<Window> windows;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            windows = ItemWindows(x);
            return windows.size() == row.size() &&
                   std::all_of(row.begin(), row.end(), [&](const Clock& c) { return Find(windows, c); });
        },
        10s))
        << windows.size() << " item windows, see " << x.Screenshot("windows-create");
    x.Screenshot("windows-create");

    x.Signal(vorda, SIGTERM);
    ASSERT_EQ(x.WaitExit(vorda, 15s), std::optional<int>(0));
    std::ifstream saved(folder + "/Vorda/vorda.ini");
    std::stringstream text;
    text << saved.rdbuf();
    const std::string ini = text.str();
    size_t blocks = 0;
    for (size_t at = ini.find("New \"Large\""); at != std::string::npos; at = ini.find("New \"Large\"", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, row.size()) << ini;
    EXPECT_EQ(ini.find("City  \""), ini.find("City  \"Tokyo\"")) << "Tokyo comes first: " << ini;
}

TEST(WindowsE2E, AFeedMadeFromTheTrayIconLandsWhollyAboveThePanel) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("windows-create-feed");
    const pid_t vorda = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
    std::optional<Rect> icon;
    ASSERT_TRUE(XSession::WaitFor([&] { return (icon = x.TrayIconOf("vorda")).has_value(); }, 20s)) << "no tray icon";
    const std::string centre = std::to_string(icon->X + icon->W / 2) + " " + std::to_string(icon->Y + icon->H / 2);
    // The usable area: the desktop without the panel.
    int area[4] = {0, 0, 0, 0};
    ASSERT_EQ(std::sscanf(x.Run("xprop -root _NET_WORKAREA").Output.c_str(), "_NET_WORKAREA(CARDINAL) = %d, %d, %d, %d",
                          &area[0], &area[1], &area[2], &area[3]),
              4);
    ASSERT_LT(area[3], icon->Y + icon->H) << "the tray sits on a panel outside the usable area";

    // "Create Feed" is the tenth entry.
    const std::string dialog =
        OpenFromTrayMenu(x, "Down Down Down Down Down Down Down Down Down Down Return", "Feed settings");
    ASSERT_FALSE(dialog.empty()) << "the feed settings dialog did not open";
    // Confirmed with the pointer back on the tray icon, as a user does from the tray.
    x.Run("xdotool windowfocus --sync " + dialog + " type --delay 30 'http://127.0.0.1:9/feed.rss'");
    x.Run("xdotool mousemove " + centre + " sleep 0.3 key Return");

    std::vector<Window> windows;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            windows = ItemWindows(x);
            return windows.size() == 1 && windows[0].R.W == 346;
        },
        10s))
        << windows.size() << " item windows, see " << x.Screenshot("windows-create-feed");
    ASSERT_EQ(windows.size(), 1u);
    const Rect tile = windows[0].R;
    EXPECT_GE(tile.X, area[0]);
    EXPECT_GE(tile.Y, area[1]);
    EXPECT_LE(tile.X + tile.W, area[0] + area[2]) << "right edge past the usable area";
    EXPECT_LE(tile.Y + tile.H, area[1] + area[3]) << "bottom edge on or past the panel";
    x.Screenshot("windows-create-feed");
    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

// _NET_WM_STATE of every item window as xprop prints it, one line each. The
// toolkit makes a new native window when the stay-on-top band changes, so the
// windows are looked up each time.
std::vector<std::string> ItemStates(const XSession& x) {
    std::vector<std::string> states;
    for (const Window& w : ItemWindows(x))
        states.push_back(x.Run("xprop -id " + w.Id + " _NET_WM_STATE").Output);
    return states;
}

bool AllHave(const std::vector<std::string>& states, size_t count, const std::string& state, bool wanted) {
    return states.size() == count && std::all_of(states.begin(), states.end(), [&](const std::string& s) {
               return (s.find(state) != std::string::npos) == wanted;
           });
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// "Always on top": the clocks join the top band when the program loses the focus and leave it when the entry is
// unchecked; either way they stay out of the task bar.
TEST(WindowsE2E, StayOnTopBandChangesBothWaysKeepTheClocksOutOfTheTaskBar) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    std::vector<Clock> clocks;
    for (int i = 0; i < 6; ++i)
        clocks.push_back({"Large", 20 + i % 3 * 200, 20 + i / 3 * 120, 172, 90});
    const pid_t vorda = StartWith(x, "windows-band", "AlwaysOnTop\n" + Ini(clocks, "Ame"), clocks.size());
    const size_t n = clocks.size();
    std::vector<std::string> states;
    const auto settle = [&](const std::string& state, bool wanted, std::chrono::milliseconds timeout) {
        return XSession::WaitFor([&] { return AllHave(states = ItemStates(x), n, state, wanted); }, timeout);
    };
    ASSERT_TRUE(settle("_NET_WM_STATE_SKIP_TASKBAR", true, 10s)) << Lines(states);

    // A click on a clock, then another program's window takes the focus.
    x.Run("xdotool mousemove 100 30 click 1 sleep 0.3");
    const std::string folder = XSession::FreshFolder("windows-band-other");
    x.Start({"xmessage", "-geometry", "+300+400", "another program"}, {}, folder + "/xmessage.log");
    ASSERT_TRUE(XSession::WaitFor(
        [&] { return x.Run("xdotool search --sync --class Xmessage windowactivate").ExitCode == 0; }, 10s));
    EXPECT_TRUE(settle("_NET_WM_STATE_ABOVE", true, 10s)) << "not in the top band:\n" << Lines(states);
    EXPECT_TRUE(settle("_NET_WM_STATE_SKIP_TASKBAR", true, 5s)) << "in the task bar:\n" << Lines(states);
    x.Screenshot("windows-band-on");

    // "Always on top" is the third entry of the tray menu.
    const std::optional<Rect> icon = x.TrayIconOf("vorda");
    ASSERT_TRUE(icon.has_value());
    const std::string centre = std::to_string(icon->X + icon->W / 2) + " " + std::to_string(icon->Y + icon->H / 2);
    const size_t mapped = x.VisibleWindows("vorda").size();
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            x.Run("xdotool mousemove " + centre + " click 3");
            return XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() > mapped; }, 2s);
        },
        20s))
        << "no application menu";
    x.Run("xdotool key Down Down Down Return");
    EXPECT_TRUE(settle("_NET_WM_STATE_ABOVE", false, 10s)) << "still in the top band:\n" << Lines(states);
    EXPECT_TRUE(settle("_NET_WM_STATE_SKIP_TASKBAR", true, 5s)) << "in the task bar:\n" << Lines(states);
    x.Screenshot("windows-band-off");
    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

// "Hide All" and back, after the user has used the menu: the clocks come back as quietly as they
// came at the start, not each asking for attention (which puts them into the task bar).
TEST(WindowsE2E, ClocksShownAgainAfterHideAllStayOutOfTheTaskBarAndAskForNothing) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::vector<Clock> clocks = {{"Large", 20, 20, 172, 90}, {"Large", 220, 20, 172, 90}};
    const pid_t vorda = StartWith(x, "windows-hide-all", Ini(clocks, "Ame"), clocks.size());
    std::vector<std::string> states;
    ASSERT_TRUE(XSession::WaitFor(
        [&] { return AllHave(states = ItemStates(x), clocks.size(), "_NET_WM_STATE_SKIP_TASKBAR", true); }, 10s))
        << Lines(states);

    ASSERT_TRUE(FromTrayMenu(x, "l", [&] { return ItemWindows(x).empty(); })) << "Hide All hid nothing";
    // Another program's window over the place of the clocks, with the focus.
    const std::string folder = XSession::FreshFolder("windows-hide-all-other");
    x.Start({"xmessage", "-geometry", "500x200+0+0", "another program"}, {}, folder + "/xmessage.log");
    ASSERT_TRUE(XSession::WaitFor(
        [&] { return x.Run("xdotool search --sync --class Xmessage windowactivate").ExitCode == 0; }, 10s));
    ASSERT_TRUE(FromTrayMenu(x, "l", [&] { return ItemWindows(x).size() == clocks.size(); }))
        << "the clocks did not come back";
    states = ItemStates(x);
    EXPECT_TRUE(AllHave(states, clocks.size(), "_NET_WM_STATE_DEMANDS_ATTENTION", false)) << Lines(states);
    EXPECT_TRUE(AllHave(states, clocks.size(), "_NET_WM_STATE_SKIP_TASKBAR", true)) << Lines(states);
    // They come back in front of it.
    for (const Window& w : ItemWindows(x)) {
        const std::string under = x.Run("xdotool mousemove " + std::to_string(w.R.X + w.R.W / 2) + " " +
                                        std::to_string(w.R.Y + w.R.H / 2) + " getmouselocation --shell")
                                      .Output;
        const size_t at = under.find("WINDOW=");
        EXPECT_EQ(at == std::string::npos ? std::string() : under.substr(at + 7, under.find('\n', at) - at - 7), w.Id)
            << "not in front:\n"
            << under;
    }
    x.Screenshot("windows-hide-all-back");
    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

// A clock saved below the screen (a layout from a larger screen): it is shown on the
// screen, and its saved place stays what the user chose, so it goes back there on a
// screen that has it.
TEST(WindowsE2E, ClockSavedOffScreenIsShownOnScreenAndKeepsItsPlace) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("windows-off-screen");
    std::filesystem::create_directories(folder + "/Vorda");
    const std::string ini = folder + "/Vorda/vorda.ini";
    std::ofstream(ini) << Ini({{"Large", 400, 2000, 172, 90}}, "Ame");
    const pid_t vorda = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
    std::vector<Window> windows;
    ASSERT_TRUE(XSession::WaitFor([&] { return (windows = ItemWindows(x)).size() == 1; }, 20s));
    Rect placed;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            placed = GeometryOf(x, windows[0].Id);
            return placed.X == 400 && placed.Y >= 0 && placed.Y + placed.H <= 800;
        },
        10s))
        << "not wholly on the screen: " << placed.X << "," << placed.Y;
    x.Screenshot("windows-off-screen-shown");
    // Kept while the program runs (a crash loses nothing) and written at the end of the session.
    const std::string saved = " X  400\n Y  2000\n";
    EXPECT_NE(FileText(ini).find(saved), std::string::npos) << FileText(ini);
    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
    EXPECT_NE(FileText(ini).find(saved), std::string::npos) << FileText(ini);
}

} // namespace

} // namespace vorda
