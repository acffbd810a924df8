// The About box and "Set Window Label" in the real program: About from the tray
// menu shows the version (read over the accessibility bus, as a screen reader
// does) and its link reaches the desktop's open action; a double-click on a
// Large clock's label strip opens "Set Window Label", and the typed label is
// shown and saved.

#include "TrayMenu.h"
#include "support/AccessibilityBus.h"
#include "support/ProgramFiles.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The geometry xdotool gives for the first window of that exact name.
std::optional<Rect> WindowNamed(const XSession& x, const std::string& name) {
    const CommandResult id = x.Run("xdotool search --onlyvisible --name '^" + name + "$' | head -n 1");
    if (id.ExitCode != 0 || id.Output.empty())
        return std::nullopt;
    const CommandResult g = x.Run("xwininfo -id " + id.Output +
                                  " | awk '/Absolute upper-left X/{x=$4} "
                                  "/Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} "
                                  "END{print x, y, w, h}'");
    Rect r;
    if (std::sscanf(g.Output.c_str(), "%d %d %d %d", &r.X, &r.Y, &r.W, &r.H) != 4)
        return std::nullopt;
    return r;
}

TEST(AuxiliaryWindowsE2E, AboutFromTheTrayAndALabelTypedIntoALargeClock) {
    XSession x;
    ASSERT_TRUE(x.Ok());
    const std::string folder = XSession::FreshFolder("aux-windows");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok());
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini")
        << "New \"Large\"\n X  300\n Y  200\n City  \"Tokyo\"\n Label  \"Head office\"\nEnd\n";
    const std::string opened = InstallOpenActionStandIn(folder);

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    env["VORDA_WEB_HOST"] = "www.vorda.example";
    env["PATH"] = PathWithStandIns(folder);
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_TRUE(XSession::WaitFor([&] { return !x.VisibleWindows("vorda").empty() && x.TrayIconOf("vorda"); }, 20s));

    // Tray menu, first entry: "About".
    std::optional<Rect> about;
    ASSERT_TRUE(FromTrayMenu(x, "Down Return", [&] { return (about = WindowNamed(x, "About")).has_value(); }))
        << "no About box";
    bool versionShown = false;
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            for (const AccessibilityBus::Node& window : bus.Windows(vorda))
                if (bus.Name(window) == "About")
                    for (const AccessibilityBus::Node& n : bus.Descendants(window, 3))
                        versionShown = versionShown || bus.Name(n) == "Version 1.89" || bus.Text(n) == "1.89";
            return versionShown;
        },
        15s))
        << "the version is not readable";
    x.Screenshot("about-box");

    // The link under "Internet" goes to the open action.
    x.Run("xdotool mousemove " + std::to_string(about->X + about->W / 2) + " " + std::to_string(about->Y + 392) +
          " click 1");
    ASSERT_TRUE(XSession::WaitFor([&] { return FileText(opened).find("vorda.example") != std::string::npos; }, 10s));
    EXPECT_EQ(FileText(opened), "https://www.vorda.example/\n");
    x.Run("xdotool mousemove " + std::to_string(about->X + about->W / 2) + " " +
          std::to_string(about->Y + about->H - 30) + " click 1"); // "Close"
    EXPECT_TRUE(XSession::WaitFor([&] { return !WindowNamed(x, "About"); }, 10s));

    // Double-click on the label strip at the top of the Large clock.
    x.Run("xdotool mousemove 386 210 click --repeat 2 --delay 80 1");
    ASSERT_TRUE(XSession::WaitFor([&] { return WindowNamed(x, "Set Window Label").has_value(); }, 10s))
        << "no Set Window Label dialog";
    x.Run("xdotool key ctrl+a");
    x.Run("xdotool type --delay 20 'Branch & office'");
    x.Screenshot("set-window-label");
    x.Run("xdotool key Return");
    EXPECT_TRUE(XSession::WaitFor([&] { return !WindowNamed(x, "Set Window Label"); }, 10s));
    // Saved at the next tick.
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            return FileText(folder + "/Vorda/vorda.ini").find("Label \"Branch &#38; office\"") != std::string::npos;
        },
        10s))
        << FileText(folder + "/Vorda/vorda.ini");
    x.Screenshot("window-label");
    x.Signal(vorda, SIGTERM);
    EXPECT_EQ(x.WaitExit(vorda, 10s), 0);
}

} // namespace

} // namespace vorda
