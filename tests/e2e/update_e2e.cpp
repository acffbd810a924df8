// The update check of the real program against the real service on loopback.
// The program under test trusts a release key made for these tests; the
// release folder is published with the project's own tools.
// - An older city database: the signed new one is installed at the first
//   tick, and a clock whose city's rule changed shows the new offset.
// - An older program: the signed package is saved and handed to the open action.
// - A tampered package is refused and never opened.
// - A city database in which cities moved and one went: the clocks are saved
//   by their own names, and the one whose city went keeps it as a user city.

#include "TrayMenu.h"
#include "support/AccessibilityBus.h"
#include "support/ProgramFiles.h"
#include "support/SettingsService.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class UpdateE2E : public ::testing::Test {
protected:
    XSession X;
    std::string Folder = XSession::FreshFolder("update");
    std::string Releases = Folder + "/releases";
    std::string Tools = std::string(VORDA_SOURCE_DIR) + "/tools";
    SettingsService Service;
    std::optional<AccessibilityBus> Bus;

    void SetUp() override {
        ASSERT_TRUE(X.Ok());
        Bus.emplace(X, Folder);
        ASSERT_TRUE(Bus->Ok());
        fs::create_directories(Releases);
        ASSERT_TRUE(Service.Start({"--db", Folder + "/service.sqlite"}, Folder, {"--releases", Releases}))
            << Service.Error();
        InstallOpenActionStandIn(Folder);
    }

    void Publish(const std::string& arguments) {
        ASSERT_EQ(X.Run(Tools + "/release/publish " + Releases + " " + VORDA_TEST_RELEASE_KEY + " " + arguments +
                        " >/dev/null")
                      .ExitCode,
                  0);
    }

    // A program with a Large Tokyo clock, a Large clock saved under Yangon's old
    // name, and a data folder of its own; its first tick checks.
    pid_t StartVorda(const std::string& name,
                     const std::string& settings = "New \"Large\"\n X  300\n Y  200\n City  \"Tokyo\"\nEnd\n"
                                                   "New \"Large\"\n X  300\n Y  400\n City  \"Rangoon\"\nEnd\n") {
        const std::string data = Folder + "/" + name;
        fs::create_directories(data + "/Vorda");
        if (!settings.empty())
            std::ofstream(data + "/Vorda/vorda.ini") << settings;
        std::map<std::string, std::string> env = Bus->ProgramEnvironment();
        env["APPDATA"] = data;
        env["HOME"] = data;
        env["XDG_CACHE_HOME"] = data + "/.cache";
        env["VORDA_UPDATE_HOST"] = "http://" + Service.HostPort();
        env["PATH"] = PathWithStandIns(Folder);
        return X.Start({VORDA_KEYED_PROGRAM}, env, data + "/vorda.log");
    }

    void Stop(pid_t vorda) {
        X.Signal(vorda, SIGTERM);
        EXPECT_EQ(X.WaitExit(vorda, 10s), 0);
    }

    // Some text of the program's windows reads exactly name.
    bool Shows(pid_t vorda, const std::string& name) const {
        for (const AccessibilityBus::Node& w : Bus->Windows(vorda))
            for (const AccessibilityBus::Node& n : Bus->Descendants(w, 4))
                if (Bus->Name(n) == name)
                    return true;
        return false;
    }
};

TEST_F(UpdateE2E, SignedCitiesAndPackageAreTakenATamperedPackageIsNot) {
    // A city database of a later tzdata in which Tokyo moved to +10 and to the
    // top of the list: every city before it moves one place down.
    std::string cities = FileText(VORDA_SOURCE_DIR "/data/cities.dat");
    cities = std::regex_replace(cities, std::regex("^dt [0-9]+"), "dt 2099001");
    std::smatch tokyo;
    ASSERT_TRUE(std::regex_search(cities, tokyo, std::regex("ct [0-9]+ \"Tokyo\" 9 [^\n]*\n")));
    const std::string tokyoLine = std::regex_replace(tokyo.str(), std::regex("(\"Tokyo\") 9 "), "$1 10 ");
    cities.erase(tokyo[0].first, tokyo[0].second);
    cities.insert(cities.find("\nct ") + 1, tokyoLine);
    std::ofstream(Folder + "/cities.dat", std::ios::binary) << cities;
    Publish("--cities " + Folder + "/cities.dat");

    const pid_t first = StartVorda("older-cities");
    ASSERT_TRUE(XSession::WaitFor([&] { return FileText(Folder + "/older-cities/Vorda/cities.dat") == cities; }, 20s))
        << "the new city database was not installed";
    EXPECT_TRUE(Shows(first, "Yangon")) << "the clock saved as Rangoon shows Yangon";
    EXPECT_TRUE(XSession::WaitFor([&] { return Shows(first, "+10"); }, 15s)) << "Tokyo does not show its new offset";
    EXPECT_TRUE(Shows(first, "Tokyo") && Shows(first, "Yangon")) << "the clocks keep their cities by name";
    X.Screenshot("update-new-cities");
    Stop(first);

    // A newer program, then the same package with one byte changed after signing.
    std::string package = "!<arch>\ndebian-binary   0           0     0     100644  4         `\n2.0\n";
    std::ofstream(Folder + "/vorda.deb", std::ios::binary) << package;
    Publish("--package " + Folder + "/vorda.deb 1.90");
    const pid_t second = StartVorda("older-program");
    ASSERT_TRUE(XSession::WaitFor([&] { return !FileText(Folder + "/opened.txt").empty(); }, 20s))
        << "the package did not reach the open action";
    EXPECT_EQ(FileText(Folder + "/opened.txt"), "file://" + Folder + "/older-program/.cache/vorda/update.deb\n");
    EXPECT_EQ(FileText(Folder + "/older-program/.cache/vorda/update.deb"), package);
    EXPECT_FALSE(fs::exists(Folder + "/older-program/Vorda/update.deb")) << "the package went to the data folder";
    Stop(second);

    package[10] ^= 1;
    std::ofstream(Releases + "/program/vorda.deb", std::ios::binary) << package; // the signatures stay the old ones
    fs::remove(Folder + "/opened.txt");
    const pid_t third = StartVorda("tampered");
    // The program has asked and been answered once its settings hold the next check.
    EXPECT_TRUE(XSession::WaitFor(
        [&] { return FileText(Folder + "/tampered/Vorda/vorda.ini").find("AutoUpdateNext") != std::string::npos; },
        20s));
    std::this_thread::sleep_for(1500ms); // the reply is handled within a tick of the request
    EXPECT_FALSE(fs::exists(Folder + "/tampered/Vorda/update.deb"));
    EXPECT_FALSE(fs::exists(Folder + "/tampered/.cache/vorda/update.deb"));
    EXPECT_FALSE(fs::exists(Folder + "/opened.txt")) << "a tampered package was opened";
    Stop(third);
}

// Tokyo moves to the top (the cities before it one place down) and Oslo is gone
// (Melaka takes its place). Killed once the install was saved, the program
// comes back with every clock at its own city.
TEST_F(UpdateE2E, ClocksKeepTheirCitiesThroughADatabaseInWhichCitiesMovedOrWent) {
    std::string cities = FileText(VORDA_SOURCE_DIR "/data/cities.dat");
    cities = std::regex_replace(cities, std::regex("^dt [0-9]+"), "dt 2099002");
    std::smatch tokyo;
    ASSERT_TRUE(std::regex_search(cities, tokyo, std::regex("ct [0-9]+ \"Tokyo\" [^\n]*\n")));
    const std::string tokyoLine = tokyo.str();
    cities.erase(tokyo[0].first, tokyo[0].second);
    cities.insert(cities.find("\nct ") + 1, tokyoLine);
    std::smatch oslo;
    ASSERT_TRUE(std::regex_search(cities, oslo, std::regex("ct [0-9]+ \"Oslo\" [^\n]*\n")));
    cities.erase(oslo[0].first, oslo[0].second);
    std::ofstream(Folder + "/cities.dat", std::ios::binary) << cities;
    Publish("--cities " + Folder + "/cities.dat");

    const std::vector<std::string> names = {"Tokyo", "Beijing", "London", "Mumbai", "Oslo"};
    std::string settings;
    for (size_t i = 0; i < names.size(); ++i)
        settings += "New \"Medium\"\n X  " + std::to_string(40 + 190 * (i % 3)) + "\n Y  " +
                    std::to_string(80 + 200 * (i / 3)) + "\n City  \"" + names[i] + "\"\nEnd\n";
    const std::string ini = Folder + "/moved/Vorda/vorda.ini";
    const std::string keptOslo = "City \"Oslo\" 1.000 5 7 3 5 7 10\n";
    const pid_t first = StartVorda("moved", settings);
    ASSERT_TRUE(XSession::WaitFor([&] { return FileText(Folder + "/moved/Vorda/cities.dat") == cities; }, 20s))
        << "the new city database was not installed";
    ASSERT_TRUE(XSession::WaitFor([&] { return FileText(ini).find(keptOslo) != std::string::npos; }, 10s))
        << "Oslo was not kept as a user city:\n"
        << FileText(ini);
    // From the bottom: Exit, Hide All, Profile, Create FX Rate, Create Feed, Create Vorda,
    // Connection Settings, Automatic Update.
    const std::string program = fs::path(VORDA_KEYED_PROGRAM).filename();
    const auto dialogShown = [&] {
        return X.Run("xdotool search --onlyvisible --name '^Automatic Update$'").ExitCode == 0;
    };
    ASSERT_TRUE(FromTrayMenu(X, "Up Up Up Up Up Up Up Up Return", dialogShown, program));
    EXPECT_TRUE(XSession::WaitFor(
        [&] { return Shows(first, "Update status: New Cities Data. Clocks that kept an old city: Oslo"); }, 15s))
        << "the status does not name the city that was kept";
    X.Screenshot("update-kept-city-status");
    X.Signal(first, SIGKILL);
    X.WaitExit(first, 10s);
    const std::string saved = FileText(ini);
    std::vector<std::string> savedNames;
    const std::regex cityLine(" City  \"([^\"]*)\"");
    for (auto m = std::sregex_iterator(saved.begin(), saved.end(), cityLine); m != std::sregex_iterator(); ++m)
        savedNames.push_back((*m)[1]);
    EXPECT_EQ(savedNames, names) << saved;

    const pid_t again = StartVorda("moved", "");
    EXPECT_TRUE(XSession::WaitFor(
        [&] { return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return Shows(again, n); }); },
        15s))
        << "a clock lost its city after the restart";
    EXPECT_FALSE(Shows(again, "Melaka"));
    X.Screenshot("update-cities-moved-or-went");
    Stop(again);
}

} // namespace

} // namespace vorda
