// The main form's tick: how close to each whole second it runs, and what one
// tick costs with 100 Large clocks in real (offscreen) windows.

#include "app/TrayApplication.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "platform/SystemClock.h"
#include "support/TestItemUi.h"
#include "timezone/CityDef.h"
#include "timezone/CityTables.h"
#include "windows/ItemWindowMaker.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace vorda {

namespace {

// What the tick works on: settings, time values and an item list over city tables of its own.
struct TickModel {
    Prefs Settings;
    SharedTimeValues Time;
    CityTables Cities;
    ItemList Items{Settings, Time};
    TickModel() { Items.UseCities(&Cities); }
};

void MakeClocks(ItemList& items, ItemWindowMaker& maker, int count) {
    TestItemUi makerUi(&maker);
    items.SetUi(&makerUi);
    items.Cities().City(0).Name = "Tokyo";
    items.Cities().City(0).UtcOffset = 9;
    for (int i = 0; i < count; ++i) {
        Item* item = items.CreateItem();
        item->SetKind(ItemKind::Large);
        item->SetFormat(2); // seconds shown: every tick changes the text
        item->SetCity(items.Cities().City(0));
        item->UpdateAndShow();
    }
    items.SetUi(nullptr); // the windows are made; the list keeps no pointer to this function's ui
}

// Runs the real timer for a few seconds and reports where in each second the ticks fell.
void BM_TickAlignment(benchmark::State& state) {
    RealSystemClock clock;
    TickModel model;
    TrayApplication form(clock, model.Settings, model.Time, model.Items);
    ItemWindowMaker maker(model.Settings);
    MakeClocks(model.Items, maker, 100);
    std::vector<std::int64_t> ticks;
    QObject::connect(&form, &TrayApplication::TimeSyncScheduleDue, &form,
                     [&] { ticks.push_back(clock.EpochMilliseconds()); });
    for (auto _ : state) {
        ticks.clear();
        form.EnableTimer(true);
        QTimer::singleShot(static_cast<int>(state.range(0)) * 1000, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        form.EnableTimer(false);
    }
    int skipped = 0, repeated = 0, late = 0;
    double lateSum = 0;
    for (size_t i = 0; i < ticks.size(); ++i) {
        const int ms = static_cast<int>(ticks[i] % 1000);
        late = std::max(late, ms);
        lateSum += ms;
        if (i > 0) {
            const std::int64_t step = ticks[i] / 1000 - ticks[i - 1] / 1000;
            skipped += step > 1 ? static_cast<int>(step - 1) : 0;
            repeated += step == 0 ? 1 : 0;
        }
    }
    state.counters["ticks"] = static_cast<double>(ticks.size());
    state.counters["late_ms_max"] = late;
    state.counters["late_ms_mean"] = ticks.empty() ? 0 : lateSum / static_cast<double>(ticks.size());
    state.counters["seconds_skipped"] = skipped;
    state.counters["seconds_repeated"] = repeated;
    model.Items.DestroyAllItems();
}
BENCHMARK(BM_TickAlignment)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

// One whole tick (clock reading, schedules, 100 clock updates), texts changing every second.
void BM_TickWith100Clocks(benchmark::State& state) {
    RealSystemClock clock;
    TickModel model;
    TrayApplication form(clock, model.Settings, model.Time, model.Items);
    ItemWindowMaker maker(model.Settings);
    MakeClocks(model.Items, maker, 100);
    for (auto _ : state) {
        form.Tick();
        QCoreApplication::processEvents(); // the repaints the changed texts ask for
    }
    model.Items.DestroyAllItems();
}
BENCHMARK(BM_TickWith100Clocks)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace vorda
