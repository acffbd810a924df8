// One tick's clock updates for 100 clocks whose windows do nothing.

#include "model_NullView.h"

#include "model/SharedTimeValues.h"
#include "timezone/CityDef.h"

#include <benchmark/benchmark.h>

namespace {

void BM_UpdateHundredClocks(benchmark::State& state) {
    CityDef city;
    city.Name = "Bench";
    city.UtcOffset = 1;
    city.StartWeek = city.EndWeek = 5;
    city.StartDay = city.EndDay = 7;
    city.StartMonth = 3;
    city.EndMonth = 10;
    auto clocks = MakeClocks(100);
    for (auto& c : clocks)
        c->SetCity(city);
    // A fixed start makes every run step through the same times.
    SharedTime().UtcNow = EncodeDate(2024, 6, 3) + 0.5;
    for (auto _ : state) {
        // Moves the shared time on before the clocks are updated, so each pass works on a new
        // second, as consecutive ticks would.
        SharedTime().UtcNow += kOneSecond;
        for (auto& c : clocks)
            c->Update();
    }
    // Divide the reported time by 100 for the cost of one Update.
    state.SetLabel("all 100 clocks per iteration");
}
BENCHMARK(BM_UpdateHundredClocks);

} // namespace

BENCHMARK_MAIN();
