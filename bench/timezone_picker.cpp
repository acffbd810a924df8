// A click on the city picker's map with the shipped database: nearest-city
// search, the "<All Cities>" listing (already shown) and the row selection.

#include "dialogs/CityPicker.h"
#include "timezone/CityDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

static void BM_PickerMapClick(benchmark::State& state) {
    LoadCities(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat");
    CityPicker picker;
    picker.PickNearestCity(244, 40); // lists every city once
    int x = 0;
    for (auto _ : state) {
        picker.PickNearestCity(x, 40);
        x = (x + 37) % 276;
    }
    state.counters["cities"] = CityCount();
}
BENCHMARK(BM_PickerMapClick)->Unit(benchmark::kMicrosecond);
