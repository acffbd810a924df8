// Loading the shipped city database (goal: under 1 ms), the nearest-city
// search of a click on the picker's map (goal: under 100 us) and the city
// search behind the picker's search box (its share of a key press; the whole
// key press is in bench_timezone_picker).

#include "timezone/CityMap.h"
#include "timezone/CitySearch.h"
#include "timezone/CityTables.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vorda {

static void BM_LoadShippedCities(benchmark::State& state) {
    CityTables cities;
    const std::string path = std::string(VORDA_SOURCE_DIR) + "/data/cities.dat";
    for (auto _ : state) {
        cities.Load(path);
        benchmark::DoNotOptimize(cities.CityCount());
    }
    state.counters["cities"] = cities.CityCount();
}
BENCHMARK(BM_LoadShippedCities)->Unit(benchmark::kMicrosecond);

static void BM_MapClickNearestCity(benchmark::State& state) {
    CityTables cities;
    cities.Load(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat");
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NearestCity(cities, x, 40));
        x = (x + 37) % 276;
    }
    state.counters["cities"] = cities.CityCount();
}
BENCHMARK(BM_MapClickNearestCity)->Unit(benchmark::kMicrosecond);

static void BM_CitySearchFind(benchmark::State& state) {
    CityTables cities;
    cities.Load(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat");
    CitySearch search(cities);
    search.Index();
    const char* const texts[] = {"a", "sa", "san", "zur", "new y", "k\u00f6ln", "united", "e"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.Find(texts[i], 100));
        i = (i + 1) % std::size(texts);
    }
    state.counters["cities"] = cities.CityCount();
}
BENCHMARK(BM_CitySearchFind)->Unit(benchmark::kMicrosecond);

static void BM_CitySearchIndex(benchmark::State& state) {
    CityTables cities;
    cities.Load(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat");
    CitySearch search(cities);
    for (auto _ : state)
        search.Index();
    state.counters["cities"] = cities.CityCount();
}
BENCHMARK(BM_CitySearchIndex)->Unit(benchmark::kMicrosecond);

} // namespace vorda

BENCHMARK_MAIN();
