// Loading the shipped city database (goal: under 1 ms) and the nearest-city
// search of a click on the picker's map (goal: under 100 us).

#include "timezone/CityDatabase.h"
#include "timezone/CityMap.h"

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

static void BM_MapClickNearestCity(benchmark::State& state) {
    LoadCities(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat");
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NearestCity(x, 40));
        x = (x + 37) % 276;
    }
    state.counters["cities"] = CityCount();
}
BENCHMARK(BM_MapClickNearestCity)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
