// Saving and loading the settings of 100 clocks with 10 notes each: the whole
// "vorda.ini" plus the profile file, written with fsync, and read back into items.

#include "settings/StoringView.h"

#include "BenchDataFolder.h"

#include "model/ItemList.h"
#include "settings/SettingsFile.h"
#include "support/TestItemUi.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vorda {

namespace {

// Every clock gets the same city, so the list's city table must already hold an entry at index 0.
// The note number is one UTF-16 character, '0' plus n, which is a digit only while n is below 10:
// n = 3 gives "Note 3 with café", then an ampersand and quoted text.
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
    BenchDataFolder folder(factoryUi);
    AddClocksWithNotes(folder.List, 100, 10);
    // The clocks are made before the loop, so each pass times only a save of the same unchanged
    // items.
    for (auto _ : state) {
        folder.Files.Save();
    }
}
BENCHMARK(BM_Save100ItemsWith10Notes)->Unit(benchmark::kMillisecond);

void BM_Load100ItemsWith10Notes(benchmark::State& state) {
    StoringFactory factory;
    TestItemUi factoryUi(&factory);
    BenchDataFolder folder(factoryUi);
    AddClocksWithNotes(folder.List, 100, 10);
    folder.Files.Save();
    for (auto _ : state) {
        // Each load starts from an empty item list and profile list. Emptying them is inside the
        // timed part, so the result includes destroying 100 items.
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
