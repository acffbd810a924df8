// The city picker with the shipped database. A click on the map: nearest-city
// search, the "<All Cities>" listing (already shown) and the row selection. A
// key press in the search box (goal: under 1 ms): the search, the rows of its
// hits, the columns fitted and the first hit selected.

#include "dialogs/CityPicker.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "timezone/CityTables.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace vorda {

namespace {

// The shipped cities and an empty item list, as the picker is opened over them.
struct ShippedCities {
    ShippedCities() { Cities.Load(std::string(VORDA_SOURCE_DIR) + "/data/cities.dat"); }
    CityTables Cities;
    Prefs Settings;
    SharedTimeValues Time;
    ItemList Items{Settings, Time};
};

} // namespace

static void BM_PickerMapClick(benchmark::State& state) {
    ShippedCities shipped;
    CityPicker picker(shipped.Cities, shipped.Items);
    picker.PickNearestCity(244, 40); // lists every city once
    int x = 0;
    for (auto _ : state) {
        picker.PickNearestCity(x, 40);
        x = (x + 37) % 276;
    }
    state.counters["cities"] = shipped.Cities.CityCount();
}
BENCHMARK(BM_PickerMapClick)->Unit(benchmark::kMicrosecond);

// Typing words letter by letter, from one letter to the whole word, so that
// short texts with many hits count as often as long ones.
static void BM_PickerSearchKeyPress(benchmark::State& state) {
    ShippedCities shipped;
    CityPicker picker(shipped.Cities, shipped.Items);
    const std::vector<QString> typed = {"a", "sa", "san", "zur", "new y", "k\u00f6ln", "united", "e", "o", "yo"};
    std::vector<QString> texts;
    for (const QString& word : typed)
        for (qsizetype n = 1; n <= word.size(); ++n)
            texts.push_back(word.left(n));
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        picker.SearchBox->setText(texts[i]);
        hits += picker.CityList->topLevelItemCount();
        i = (i + 1) % texts.size();
    }
    state.counters["cities"] = shipped.Cities.CityCount();
    state.counters["hits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PickerSearchKeyPress)->Unit(benchmark::kMicrosecond);

// The first key press in a picker just made and opened: every text it lists
// is measured for the first time ("a": the most hits).
static void BM_PickerSearchFirstKeyPress(benchmark::State& state) {
    ShippedCities shipped;
    for (auto _ : state) {
        state.PauseTiming();
        auto picker = std::make_unique<CityPicker>(shipped.Cities, shipped.Items);
        picker->show();
        state.ResumeTiming();
        picker->SearchBox->setText("a");
        state.PauseTiming();
        picker.reset();
        state.ResumeTiming();
    }
    state.counters["cities"] = shipped.Cities.CityCount();
}
BENCHMARK(BM_PickerSearchFirstKeyPress)->Unit(benchmark::kMicrosecond);

} // namespace vorda
