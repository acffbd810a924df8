// One tick of 100 rate tiles (offscreen): each asks the store whether to
// fetch and shows its pair's rate, date and change. The rates are fresh, so
// the texts stay as they are, as on every tick between two fetches; a second
// case changes the rates each tick, as the tick after a fetch does.
#include "model/Prefs.h"
#include "rates/RateStore.h"
#include "rates/RateWindow.h"

#include "support/QtTestApp.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace vorda {

namespace {

constexpr int64_t Now = 1'800'000'000;
const char* const Codes[] = {"USD", "JPY", "GBP", "CHF", "AUD", "CAD", "SEK", "NOK", "DKK", "PLN"};

struct Tiles {
    Prefs Settings;
    RateStore Store{Settings};
    std::vector<std::unique_ptr<RateWindow>> Windows;

    Tiles() {
        TestApp();
        Settings.LastFXFetch = Now;
        Settings.Clock = [] { return Now; };
        for (const char* code : Codes)
            Store.List().StoreRate("EUR", code, 1.5f, DateTime(46084));
        for (int i = 0; i < 100; ++i) {
            auto window = std::make_unique<RateWindow>(Settings, Store, nullptr);
            window->SetCcy1(Codes[i % 10]);
            window->SetCcy2(Codes[(i / 10 + i + 1) % 10]);
            window->SetStrikePrice(i % 2 ? 1.0f : 0.0f);
            window->move((i % 10) * 90, (i / 10) * 46);
            window->show();
            window->UpdateRate();
            Windows.push_back(std::move(window));
        }
        QCoreApplication::processEvents();
    }
};

void UpdateRateOf100UnchangedTiles(benchmark::State& state) {
    Tiles tiles;
    for (auto _ : state) {
        for (auto& window : tiles.Windows)
            window->UpdateRate();
    }
}
BENCHMARK(UpdateRateOf100UnchangedTiles)->Unit(benchmark::kMicrosecond);

void UpdateRateOf100TilesAfterAFetch(benchmark::State& state) {
    Tiles tiles;
    float rate = 1.5f;
    for (auto _ : state) {
        rate += 0.0001f;
        for (const char* code : Codes)
            tiles.Store.List().StoreRate("EUR", code, rate, DateTime(46085));
        for (auto& window : tiles.Windows)
            window->UpdateRate();
        state.PauseTiming();
        QCoreApplication::processEvents(); // the repaints the new texts ask for
        state.ResumeTiming();
    }
}
BENCHMARK(UpdateRateOf100TilesAfterAFetch)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
