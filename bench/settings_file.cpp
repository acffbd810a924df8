// Saving and loading the settings of 100 clocks with 10 notes each: the whole
// "vorda.ini" plus the profile file, written with fsync, and read back into items.

#include "settings/StoringView.h"

#include "base/Tokens.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/SharedSettings.h"
#include "support/TestItemUi.h"
#include "timezone/CityTables.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vorda {

namespace {

// A data folder of its own and the settings model saved into it, items shown through ui.
class DataFolder {
public:
    explicit DataFolder(ItemUi& ui) {
        char pattern[] = "/tmp/vorda-bench-XXXXXX";
        Folder = ::mkdtemp(pattern);
        ::setenv("APPDATA", Folder.c_str(), 1);
        List.SetUi(&ui);
        TokenReader cities("ct 0 \"Greenwich\" 0 0 0 0 0 0 0 0 0");
        List.Cities().Load(cities);
        Files.LoadAtStart();
    }
    ~DataFolder() {
        List.DestroyAllItems();
        Profiles.Clear();
        List.SetUi(nullptr);
        ::unsetenv("APPDATA");
        std::filesystem::remove_all(Folder);
    }

    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    ProfileList Profiles;
    PlainSettingsDesktop Desktop;
    SettingsFiles Files = PlainSettingsFiles(SettingsModel{Settings, Time, List, Profiles}, Desktop);

private:
    std::string Folder;
};

void AddClocksWithNotes(ItemList& list, int clocks, int notes) {
    for (int i = 0; i < clocks; ++i) {
        Item* clock = list.CreateItem();
        clock->SetKind(ItemKind::Large);
        clock->SetCity(list.Cities().City(0));
        clock->MoveTo(i * 10, i * 5);
        for (int n = 0; n < notes; ++n) {
            NoteDef note;
            note.Text = u"Note " + std::u16string(1, char16_t(u'0' + n)) + u" with caf\u00e9 & \"quotes\"";
            clock->AddNote(note);
        }
        clock->Alarms[0].InUse = true;
    }
}

void BM_Save100ItemsWith10Notes(benchmark::State& state) {
    StoringFactory factory;
    TestItemUi factoryUi(&factory);
    DataFolder folder(factoryUi);
    AddClocksWithNotes(folder.List, 100, 10);
    for (auto _ : state) {
        folder.Files.Save();
    }
}
BENCHMARK(BM_Save100ItemsWith10Notes)->Unit(benchmark::kMillisecond);

void BM_Load100ItemsWith10Notes(benchmark::State& state) {
    StoringFactory factory;
    TestItemUi factoryUi(&factory);
    DataFolder folder(factoryUi);
    AddClocksWithNotes(folder.List, 100, 10);
    folder.Files.Save();
    for (auto _ : state) {
        folder.List.DestroyAllItems();
        folder.Profiles.Clear();
        folder.Files.LoadAtStart();
        benchmark::DoNotOptimize(folder.List.Count());
    }
}
BENCHMARK(BM_Load100ItemsWith10Notes)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
