// Switching profiles: the current items are saved to their file, every item is
// destroyed and the other profile's file is read back into items.

#include "app/Profiles.h"

#include "BenchDataFolder.h"
#include "model_NullView.h"

#include "model/ItemList.h"
#include "support/TestItemUi.h"

#include <benchmark/benchmark.h>

namespace vorda {

namespace {

class FixedAnswer final : public ProfileNameDialog {
public:
    void ClearName() override {}
    std::optional<ProfileAnswer> Ask() override { return ProfileAnswer{"Work", true}; }
};

// Two profiles of `clocks` clocks each in a temporary data folder.
class TwoProfiles {
    NullWindowFactory Factory;
    TestItemUi Ui{&Factory};

public:
    explicit TwoProfiles(int clocks) {
        for (int i = 0; i < clocks; ++i) {
            Item* clock = Folder.List.CreateItem();
            clock->SetKind(ItemKind::Large);
            clock->SetCity(Folder.List.Cities().City(0));
        }
        FixedAnswer work;
        AddProfile(Folder.Files, work); // copies the clocks into "Work"
    }

    BenchDataFolder Folder{Ui};
};

void BM_SwitchProfile(benchmark::State& state) {
    TwoProfiles profiles(static_cast<int>(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        SwitchToProfile(profiles.Folder.Files, next);
        next = 1 - next;
    }
    state.counters["items"] = static_cast<double>(profiles.Folder.List.Count());
}
BENCHMARK(BM_SwitchProfile)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
