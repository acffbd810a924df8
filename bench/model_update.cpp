// One tick's clock updates for 100 clocks whose windows do nothing.

#include "model_NullView.h"

#include "MemoryUse.h"

#include "model/SharedTimeValues.h"
#include "timezone/CityDef.h"
#include "timezone/CityTables.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <set>
#include <string>

namespace vorda {

namespace {

void BM_UpdateHundredClocks(benchmark::State& state) {
    CityDef city;
    city.Name = "Bench";
    city.UtcOffset = 1;
    city.StartWeek = city.EndWeek = 5;
    city.StartDay = city.EndDay = 7;
    city.StartMonth = 3;
    city.EndMonth = 10;
    NullClocks model(100);
    auto& clocks = model.Clocks;
    for (auto& c : clocks)
        c->SetCity(city);
    model.Time.UtcNow = EncodeDate(2024, 6, 3) + 0.5;
    for (auto _ : state) {
        model.Time.UtcNow += kOneSecond;
        for (auto& c : clocks)
            c->Update();
    }
    state.SetLabel("all 100 clocks per iteration");
}
BENCHMARK(BM_UpdateHundredClocks);

// The same for 100 shipped cities of 100 different zones: each clock reads its
// zone from the system's zoneinfo when its city is set ("zone KiB": what that
// added to the resident size; "heap KiB": to the heap in use).
void BM_UpdateHundredClocksInHundredZones(benchmark::State& state) {
    CityTables cities;
    NullClocks model(100);
    auto& clocks = model.Clocks;
    model.Time.UtcNow = EncodeDate(2027, 3, 28) + 0.5;
    cities.Load(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat");
    std::set<std::string> zones;
    std::size_t next = 0;
    const std::size_t before = memory_use::Resident();
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (int i = 0; i < cities.CityCount() && next < clocks.size(); ++i)
        if (zones.insert(cities.City(i).Zone).second)
            clocks[next++]->SetCity(cities.City(i));
    model.Time.UtcNow = EncodeDate(2027, 3, 28) + 0.5;
    for (auto& c : clocks)
        c->Update();
    const std::size_t after = memory_use::Resident();
    const std::size_t heapAfter = mallinfo2().uordblks;
    for (auto _ : state) {
        model.Time.UtcNow += kOneSecond;
        for (auto& c : clocks)
            c->Update();
    }
    state.counters["zones"] = static_cast<double>(zones.size());
    state.counters["zone KiB"] = static_cast<double>(after - before) / 1024.0;
    state.counters["heap KiB"] = static_cast<double>(heapAfter - heapBefore) / 1024.0;
    state.SetLabel("all 100 clocks per iteration");
}
BENCHMARK(BM_UpdateHundredClocksInHundredZones);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
