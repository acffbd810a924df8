// Loading the shipped city database (goal: under 1 ms).

#include "timezone/CityDatabase.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_LoadShippedCities(benchmark::State& state) {
    const std::string path = std::string(VORDA_SOURCE_DIR) + "/data/cities.dat";
    for (auto _ : state) {
        LoadCities(path);
        benchmark::DoNotOptimize(CityCount());
    }
    state.counters["cities"] = CityCount();
}
BENCHMARK(BM_LoadShippedCities)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
