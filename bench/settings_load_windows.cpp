// Start-up's share of the settings: reading "vorda.ini" with 100 clocks of 10
// notes each into real item windows (offscreen), shown.

#include "base/Tokens.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/SharedSettings.h"
#include "timezone/CityTables.h"
#include "windows/ItemWindowMaker.h"

#include "support/QtTestApp.h"
#include "support/TestItemUi.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorda {

namespace {

// Lays the clocks out in a grid of ten columns, 175 apart across and 95 apart down: i = 37 falls
// in column 7, row 3, so it gets X 1225 and Y 285.
std::string HundredClocksWithNotes() {
    std::string file = "ProfileCount  1\nProfile \"Default\" 1\nCurrProfile \"Default\"\n";
    for (int i = 0; i < 100; ++i) {
        file += "New \"Large\"\n X  " + std::to_string(i % 10 * 175) + "\n Y  " + std::to_string(i / 10 * 95) +
                "\n ColorName  \"Umi\"\n City  \"Greenwich\"\n Format  1\n";
        for (int n = 0; n < 10; ++n) {
            // The é is written as the character reference 233, which keeps the file pure ASCII.
            file += "  AttachNote\n   Text \"Note " + std::to_string(n) + " caf&#233;\"\n   Color 16777088\n  End\n";
        }
        file += "End\n";
    }
    return file;
}

void BM_Load100ItemWindowsWith10Notes(benchmark::State& state) {
    TestApp();
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/vorda-bench-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    ::setenv("APPDATA", folder.c_str(), 1);
    // An ofstream does not create missing folders, so this must come before the write.
    std::filesystem::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary) << HundredClocksWithNotes();
    Prefs settings;
    SharedTimeValues time;
    ItemList items(settings, time);
    ProfileList profiles;
    // The one city here has the name that the City line of every clock in the file uses.
    TokenReader cities("ct 0 \"Greenwich\" 0 0 0 0 0 0 0 0 0");
    items.Cities().Load(cities);
    ItemWindowMaker maker(settings);
    TestItemUi makerUi(&maker);
    items.SetUi(&makerUi);
    PlainSettingsDesktop desktop;
    SettingsFiles files = PlainSettingsFiles(SettingsModel{settings, time, items, profiles}, desktop);
    for (auto _ : state) {
        files.LoadAtStart();
        // Runs inside the timed part, so events posted while the windows are loaded and shown
        // count towards the result.
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (items.Count() != 100) {
            state.SkipWithError("not every item was created");
        }
        items.DestroyAllItems();
        profiles.Clear();
        // No event loop is running here, and processEvents alone does not deliver deferred
        // deletes. Sending them keeps windows released through deleteLater from piling up between
        // passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The maker and its adapter are declared after the list and so are destroyed before it; the
    // list must let go of them first.
    items.SetUi(nullptr);
    ::unsetenv("APPDATA");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Load100ItemWindowsWith10Notes)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
