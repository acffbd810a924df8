// The city picker's search box in the real program, by keyboard alone: the
// picker opens from the tray's "Create Vorda" with the focus in the box, typed
// text lists the cities found (read over the accessibility bus, as a screen
// reader does), Escape clears the box and then closes the picker, and an arrow
// key and Return pick a hit as OK does.

#include "TrayMenu.h"
#include "support/AccessibilityBus.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Node = AccessibilityBus::Node;

namespace {

// A database of the program's data folder, found before the shipped one.
const char* const kCities = "dt 2025002\ncn \"Asia\" cn \"Europe\"\n"
                            "co 0 \"Japan\" co 1 \"Germany\" co 1 \"Switzerland\"\n"
                            "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 35.68 139.77\n"
                            "ct 1 \"Cologne\" 1 5 7 3 5 7 10 50.94 6.96\n"
                            "ct 2 \"Z&#252;rich\" 1 5 7 3 5 7 10 47.37 8.54\n"
                            "ct 2 \"Bern\" 1 5 7 3 5 7 10 46.95 7.45\n"
                            "ct 1 \"Bernau\" 1 5 7 3 5 7 10 52.68 13.59\n"
                            "al \"K&#246;ln\" \"Cologne\"\n";

class Picker {
public:
    Picker(XSession& x, AccessibilityBus& bus, pid_t program)
        : X(x)
        , Bus(bus)
        , Program(program) {}

    // Opens it with "Create Vorda", the tray menu's ninth entry.
    bool Open() {
        return FromTrayMenu(X, "Down Down Down Down Down Down Down Down Down Return",
                            [&] { return IsOpen() && Find(); });
    }
    // Shown on the screen (a closed dialog stays on the bus).
    bool IsOpen() const {
        for (const std::string& id : X.VisibleWindows("vorda"))
            if (X.WindowName(id).rfind("Please select a city", 0) == 0)
                return true;
        return false;
    }

    std::string SearchText() {
        const std::optional<Node> box = Bus.Find(Window, "text", "Search");
        return box ? Bus.Text(*box) : "(no search box)";
    }
    // The list's cells, row by row, as the screen reader reads them.
    std::vector<std::string> Cells() {
        std::vector<std::string> cells;
        if (const std::optional<Node> list = Bus.Find(Window, "tree", "Cities"))
            for (const Node& n : Bus.Children(*list))
                if (Bus.Role(n) == "tree item")
                    cells.push_back(Bus.Name(n));
        return cells;
    }
    std::string Dump() {
        std::ostringstream out;
        for (const Node& n : Bus.Descendants(Window))
            out << Bus.Role(n) << " '" << Bus.Name(n) << "'\n";
        return out.str();
    }

private:
    // The picker's window on the bus.
    bool Find() {
        for (const Node& w : Bus.Windows(Program))
            if (Bus.Name(w).rfind("Please select a city", 0) == 0) {
                Window = w;
                return true;
            }
        return false;
    }

    XSession& X;
    AccessibilityBus& Bus;
    pid_t Program;
    Node Window;
};

TEST(CitySearchE2E, TypedTextFindsCitiesAndTheKeyboardPicksOne) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("city-search");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok());
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/cities.dat") << kCities;
    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_TRUE(XSession::WaitFor([&] { return x.TrayIconOf("vorda").has_value(); }, 20s)) << "no tray icon";

    Picker picker(x, bus, vorda);
    ASSERT_TRUE(picker.Open()) << "the city picker did not open";
    // The box has the focus: typing goes there. The earlier name finds the city, accents aside.
    x.Run("xdotool sleep 0.3 type --delay 60 koln");
    EXPECT_TRUE(XSession::WaitFor([&] { return picker.SearchText() == "koln"; }, 5s)) << picker.Dump();
    std::vector<std::string> cells;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            cells = picker.Cells();
            return cells.size() == 5 && cells[0] == "Cologne";
        },
        5s))
        << picker.Dump();
    x.Screenshot("city-search-koln");
    x.Run("xdotool key Escape");
    EXPECT_TRUE(XSession::WaitFor([&] { return picker.SearchText().empty(); }, 5s)) << picker.Dump();
    EXPECT_TRUE(picker.IsOpen()) << "the first Escape only clears the box";
    x.Run("xdotool key Escape");
    EXPECT_TRUE(XSession::WaitFor([&] { return !picker.IsOpen(); }, 5s)) << "the second Escape closes the picker";

    // Again: two hits, the country beside each; Down moves to the second and Return picks it.
    ASSERT_TRUE(picker.Open()) << "the city picker did not open again";
    x.Run("xdotool sleep 0.3 type --delay 60 BER");
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            cells = picker.Cells();
            return cells.size() == 10 && cells[0] == "Bern" && cells[5] == "Bernau";
        },
        5s))
        << picker.Dump();
    x.Screenshot("city-search-ber");
    x.Run("xdotool key Down sleep 0.3 key Return");
    EXPECT_TRUE(XSession::WaitFor([&] { return !picker.IsOpen(); }, 5s)) << "Return did not pick the city";

    x.Signal(vorda, SIGTERM);
    ASSERT_EQ(x.WaitExit(vorda, 15s), std::optional<int>(0));
    std::ifstream saved(folder + "/Vorda/vorda.ini");
    std::stringstream ini;
    ini << saved.rdbuf();
    EXPECT_NE(ini.str().find("City  \"Bernau\""), std::string::npos) << ini.str();
}

} // namespace

} // namespace vorda
