// The real program as a keyboard and screen-reader user meets it: the dialogs
// opened by the tray menu's mnemonics, each control named on the accessibility
// bus; a clock that is a named window telling its time; its menu on Shift+F10
// and the Menu key; Tab on to the next clock.

#include "TrayMenu.h"
#include "support/AccessibilityBus.h"
#include "support/ProgramFiles.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using Node = AccessibilityBus::Node;

const std::set<std::string> kControlRoles = {"push button",   "check box", "radio button", "text",
                                             "password text", "combo box", "spin button",  "tree",
                                             "tree table",    "table",     "list"};

// What a screen reader says a control is: its name, or for a combo box (named by its current
// entry on this toolkit) the label that names it.
std::string Spoken(const AccessibilityBus& bus, const Node& node, const std::string& role) {
    if (role == "combo box") {
        const std::vector<std::string> labels = bus.LabelledBy(node);
        return labels.empty() ? std::string() : labels.front();
    }
    return bus.Name(node);
}

// The controls below node (not those inside another control) with what a screen reader says of them.
void Controls(const AccessibilityBus& bus, const Node& node, std::vector<std::pair<std::string, std::string>>& found,
              int depth = 0) {
    for (const Node& child : bus.Children(node)) {
        const std::string role = bus.Role(child);
        if (kControlRoles.count(role) != 0)
            found.emplace_back(role, Spoken(bus, child, role));
        else if (depth < 8)
            Controls(bus, child, found, depth + 1);
    }
}

// Whether a window of that exact title is mapped (a dialog closed stays on the bus, hidden).
bool Shown(const XSession& x, const std::string& title) {
    const CommandResult r = x.Run("xdotool search --onlyvisible --name '^" + title + "$'");
    return r.ExitCode == 0 && !r.Output.empty();
}

std::optional<Node> WindowNamed(const AccessibilityBus& bus, pid_t program, const std::string& name) {
    for (const Node& window : bus.Windows(program))
        if (bus.Name(window) == name)
            return window;
    return std::nullopt;
}

struct Session {
    XSession X;
    std::string Folder;
    std::optional<AccessibilityBus> Bus;
    pid_t Vorda = 0;

    Session(const std::string& name, const std::string& ini) {
        if (!X.Ok())
            return;
        Folder = XSession::FreshFolder(name);
        Bus.emplace(X, Folder);
        if (!Bus->Ok())
            return;
        fs::create_directories(Folder + "/Vorda");
        std::ofstream(Folder + "/Vorda/vorda.ini") << ini;
        std::map<std::string, std::string> env = Bus->ProgramEnvironment();
        env["APPDATA"] = Folder;
        env["HOME"] = Folder;
        Vorda = X.Start({VORDA_PROGRAM}, env, Folder + "/vorda.log");
    }
    ~Session() {
        if (Vorda > 0) {
            X.Signal(Vorda, SIGTERM);
            X.WaitExit(Vorda, 15s);
        }
    }
    bool Ok() const { return Vorda > 0; }
};

TEST(KeyboardE2E, EveryControlOfTheDialogsIsNamedOnTheAccessibilityBus) {
    Session s("keyboard-dialogs", "New \"Large\"\n X  300\n Y  200\n City  \"Tokyo\"\nEnd\n");
    ASSERT_TRUE(s.Ok()) << "no X server with a tray and an accessibility bus";
    ASSERT_TRUE(
        XSession::WaitFor([&] { return !s.X.VisibleWindows("vorda").empty() && s.X.TrayIconOf("vorda"); }, 20s));

    // Each dialog opened with the tray menu's mnemonics, and what its controls are called.
    const struct {
        const char* Keys;
        const char* Title;
        std::vector<std::string> Names;
    } dialogs[] = {
        {"c",
         "Connection Settings",
         {"Auto-detect proxy settings", "Direct connection", "Manual proxy configuration",
          "HTTP Proxy :", "Port :", "Username :", "Password :", "OK", "Cancel"}},
        {"p a", "Add Profile", {"Profile Name :", "Copy current profile", "OK", "Cancel"}},
        {"v",
         "Please select a city",
         {"Search", "Countries", "Cities", "OK", "Cancel", "Add City", "Edit City", "Delete City"}},
        {"r", "Choose currency pair", {"Base currency :", "Counter currency :", "Strike price :", "OK", "Cancel"}},
        {"s",
         "Time Sync",
         {"Update", "Select a server from the list or type in the name of a valid NISTaddress.", "Sync Now", "OK"}},
        {"y", "Vorda Sync", {"ID", "Status", "Last Update", "Action", "Synchronize Now", "Cancel"}},
        {"u", "Automatic Update", {"Choose how to check for updates", "Check Now", "OK"}},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Title);
        std::optional<Node> window;
        ASSERT_TRUE(FromTrayMenu(s.X, d.Keys, [&] {
            return Shown(s.X, d.Title) && (window = WindowNamed(*s.Bus, s.Vorda, d.Title)).has_value();
        })) << "the menu's mnemonics did not open it";
        std::vector<std::pair<std::string, std::string>> controls;
        // The dialog's controls reach the bus a moment after its window.
        XSession::WaitFor(
            [&] {
                controls.clear();
                Controls(*s.Bus, *window, controls);
                return controls.size() >= d.Names.size();
            },
            10s, 300ms);
        if (std::string(d.Title) == "Connection Settings")
            s.X.Screenshot("keyboard-connection-settings");
        std::multiset<std::string> spoken;
        for (const auto& [role, name] : controls) {
            EXPECT_FALSE(name.empty()) << "a " << role << " without a name";
            spoken.insert(name);
        }
        for (const std::string& name : d.Names)
            EXPECT_EQ(spoken.count(name), 1u) << "\"" << name << "\" is not the name of exactly one control";
        s.X.Run("xdotool key Escape");
        EXPECT_TRUE(XSession::WaitFor([&] { return !Shown(s.X, d.Title); }, 10s)) << "Escape did not close it";
    }
}

// Top-left corner of the active window, from xdotool.
std::optional<std::pair<int, int>> ActivePlace(const XSession& x) {
    const CommandResult r = x.Run("xdotool getactivewindow getwindowgeometry");
    int left = 0, top = 0;
    const size_t at = r.Output.find("Position:");
    if (r.ExitCode != 0 || at == std::string::npos ||
        std::sscanf(r.Output.c_str() + at, "Position: %d,%d", &left, &top) != 2)
        return std::nullopt;
    return std::make_pair(left, top);
}

TEST(KeyboardE2E, AClockTellsItsCityAndTimeOpensItsMenuOnShiftF10AndTabGoesOn) {
    Session s("keyboard-clocks", "New \"Large\"\n X  200\n Y  100\n City  \"Tokyo\"\nEnd\n"
                                 "New \"Large\"\n X  500\n Y  300\n City  \"London\"\nEnd\n");
    ASSERT_TRUE(s.Ok()) << "no X server with a tray and an accessibility bus";
    ASSERT_TRUE(XSession::WaitFor([&] { return s.X.VisibleWindows("vorda").size() >= 2; }, 20s));

    std::optional<Node> tokyo;
    ASSERT_TRUE(XSession::WaitFor([&] { return (tokyo = WindowNamed(*s.Bus, s.Vorda, "Tokyo")).has_value(); }, 15s))
        << "no window named by its city";
    EXPECT_NE(s.Bus->Role(*tokyo), "filler");
    EXPECT_EQ(s.Bus->Role(*tokyo), "frame");
    const std::string description = s.Bus->Description(*tokyo);
    EXPECT_TRUE(std::regex_match(description, std::regex(R"(\d\d:\d\d, \w+, \w+ \d+, No Alarm)"))) << description;

    const auto menuOpens = [&](const std::string& key) {
        const size_t mapped = s.X.VisibleWindows("vorda").size();
        s.X.Run("xdotool mousemove 250 150 click 1 sleep 0.3 key " + key);
        const bool opened = XSession::WaitFor([&] { return s.X.VisibleWindows("vorda").size() > mapped; }, 5s);
        return opened;
    };
    EXPECT_TRUE(menuOpens("shift+F10")) << "Shift+F10 opened no menu";
    s.X.Screenshot("keyboard-clock-menu");
    s.X.Run("xdotool key Escape sleep 0.3");
    EXPECT_TRUE(menuOpens("Menu")) << "the Menu key opened no menu";
    s.X.Run("xdotool key Escape sleep 0.3");

    // The Tokyo clock has the focus; Tab goes to London's, Tab again round to Tokyo's.
    s.X.Run("xdotool mousemove 250 150 click 1 sleep 0.3");
    ASSERT_TRUE(XSession::WaitFor([&] { return ActivePlace(s.X) == std::make_pair(200, 100); }, 5s));
    s.X.Run("xdotool key Tab");
    EXPECT_TRUE(XSession::WaitFor([&] { return ActivePlace(s.X) == std::make_pair(500, 300); }, 5s));
    s.X.Run("xdotool key Tab");
    EXPECT_TRUE(XSession::WaitFor([&] { return ActivePlace(s.X) == std::make_pair(200, 100); }, 5s));
}

} // namespace

} // namespace vorda
