// Switching profiles: the current items are saved to their file, every item is
// destroyed and the other profile's file is read back into items.

#include "app/Profiles.h"

#include "model_NullView.h"

#include "base/Tokens.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/SharedSettings.h"
#include "support/TestItemUi.h"
#include "timezone/CityDef.h"
#include "timezone/CityTables.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vorda {

namespace {

class FixedAnswer final : public ProfileNameDialog {
public:
    void ClearName() override {}
    std::optional<ProfileAnswer> Ask() override { return ProfileAnswer{"Work", true}; }
};

// Two profiles of `clocks` clocks each in a temporary data folder.
class TwoProfiles {
public:
    explicit TwoProfiles(int clocks) {
        char pattern[] = "/tmp/vorda-bench-XXXXXX";
        Folder = ::mkdtemp(pattern);
        ::setenv("APPDATA", Folder.c_str(), 1);
        List.SetUi(&Ui);
        List.Cities().City(0) = CityDef{};
        List.Cities().City(0).Name = "Greenwich";
        Files.LoadAtStart();
        for (int i = 0; i < clocks; ++i) {
            Item* clock = List.CreateItem();
            clock->SetKind(ItemKind::Large);
            clock->SetCity(List.Cities().City(0));
        }
        FixedAnswer work;
        AddProfile(Files, work); // copies the clocks into "Work"
    }
    ~TwoProfiles() {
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
    NullWindowFactory Factory;
    TestItemUi Ui{&Factory};
    std::string Folder;
};

void BM_SwitchProfile(benchmark::State& state) {
    TwoProfiles profiles(static_cast<int>(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        SwitchToProfile(profiles.Files, next);
        next = 1 - next;
    }
    state.counters["items"] = static_cast<double>(profiles.List.Count());
}
BENCHMARK(BM_SwitchProfile)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
