// Creating and showing 100 Large clock windows (offscreen).
#include "model/Prefs.h"
#include "windows/ItemWindow.h"
#include "windows/ItemWindowMaker.h"

#include "support/QtTestApp.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vector>

namespace vorda {

// Times making, placing and showing the windows together with the events this posts; tearing them
// down happens while the timer is paused.
static void BM_Create100LargeClocks(benchmark::State& state) {
    TestApp();
    Prefs settings;
    ItemWindowMaker maker(settings);
    for (auto _ : state) {
        std::vector<ItemViewPtr> windows;
        // Keeps regrowth of the vector out of the measured time.
        windows.reserve(100);
        for (int i = 0; i < 100; ++i) {
            ItemViewPtr w = maker.CreateWindow(ItemKind::Large);
            w->SetCityName("Kyoto, Japan");
            // A grid ten windows wide: i = 42 goes to x 350, y 380.
            w->MoveTo((i % 10) * 175, (i / 10) * 95);
            w->ShowWindow();
            windows.push_back(std::move(w));
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        windows.clear();
        // Has to follow the clear, which is what may queue deferred deletes; they are carried out
        // here, before the timer resumes, so the next pass does not pay for them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Create100LargeClocks)->Unit(benchmark::kMillisecond);

// One tick's texts for 100 Large clocks whose time did not change.
static void BM_Tick100UnchangedClocks(benchmark::State& state) {
    TestApp();
    Prefs settings;
    ItemWindowMaker maker(settings);
    std::vector<ItemViewPtr> windows;
    for (int i = 0; i < 100; ++i) {
        windows.push_back(maker.CreateWindow(ItemKind::Large));
        windows.back()->ShowWindow();
    }
    for (auto _ : state) {
        // The texts are the same in every pass, so from the second pass on each setter receives
        // the value its window was last given.
        for (auto& w : windows) {
            w->SetOffsetText("GMT+9");
            w->SetLongDate("Saturday, December 23");
            w->SetTimeText("09:05");
            w->SetConvertMode(false);
            w->SetAlarmText("No Alarm");
            w->SetDaylightSaving(false);
        }
        // Timed as well, so a repaint requested by a setter would show up in the result.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Tick100UnchangedClocks)->Unit(benchmark::kMicrosecond);

} // namespace vorda
