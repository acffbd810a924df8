// Exercise Time over loopback: from the master sending a new time (what
// "Synchronize" does) to the slave's exercise clock showing it. The slave is
// the real window with the real one-second tick of the program and a real
// Large clock window; the tick, not the network, sets the pace.

#include "app/TrayApplication.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"
#include "platform/ServerSocket.h"
#include "platform/SystemClock.h"
#include "support/TestItemUi.h"
#include "timesvc/ExerciseLine.h"
#include "timesvc/ExerciseTimeWindow.h"
#include "timezone/CityTables.h"
#include "windows/ClockWindow.h"
#include "windows/ItemWindowMaker.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vorda {

namespace {

// Runs the event loop until the condition holds or 5 s have passed.
bool RunUntil(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    return condition();
}

void BM_SynchronizeToSlaveClock(benchmark::State& state) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const std::string port = std::to_string(probe.serverPort());
    probe.close();
    setenv("VORDA_EXERCISE_PORT", port.c_str(), 1);

    RealSystemClock clock;
    Prefs settings;
    SharedTimeValues time;
    CityTables cities;
    ItemList items(settings, time);
    items.UseCities(&cities);
    TrayApplication tray(clock, settings, time, items);
    const auto utcNow = [&clock] {
        const std::int64_t ms = clock.EpochMilliseconds();
        return UnixToDateTime(ms / 1000) + static_cast<double>(ms % 1000) / 86400000.0;
    };
    ExerciseTimeWindow slave(items, utcNow);
    ServerSocket master; // the master's socket, without a master window writing this process's exercise time
    master.Port = std::stoi(port);
    master.Open();

    ItemWindowMaker maker(settings);
    TestItemUi makerUi(&maker);
    items.SetUi(&makerUi);
    Item* clockItem = CreateExerciseClock(items, 300, 300);
    clockItem->SetFormat(2);
    auto* window = dynamic_cast<ClockWindow*>(clockItem->Window.get());
    tray.EnableTimer(true);

    slave.MasterHostEdit->setText(QStringLiteral("127.0.0.1"));
    slave.ActivateSlaveCheck->setChecked(true);
    if (!RunUntil([&] { return !master.Connections().empty(); })) {
        state.SkipWithError("the slave did not connect");
        return;
    }

    int hour = 0;
    double longest = 0;
    for (auto _ : state) {
        hour = (hour + 7) % 24; // a new hour each time, so the clock cannot show it before
        const DateTime sent = EncodeDate(2011, 12, 23) + EncodeTime(hour, 5, 9, 0);
        const std::string expected = TimeText(sent, 2).substr(0, 3);
        QElapsedTimer took;
        took.start();
        master.Write(master.Connections().front(), ExerciseLine(sent));
        const bool shown = RunUntil([&] { return window->TimeLabel->text().toStdString().substr(0, 3) == expected; });
        state.SetIterationTime(static_cast<double>(took.nsecsElapsed()) / 1e9);
        longest = std::max(longest, static_cast<double>(took.nsecsElapsed()) / 1e6);
        if (!shown)
            state.SkipWithError("the clock did not show the new time");
        // Start the next one at a random point of the second, as a person would.
        QElapsedTimer pause;
        pause.start();
        const int wait = 100 + std::rand() % 900;
        RunUntil([&] { return pause.elapsed() >= wait; });
    }
    state.counters["longest_ms"] = longest;
    tray.EnableTimer(false);
    slave.ActivateSlaveCheck->setChecked(false);
    items.DestroyAllItems();
    items.SetUi(nullptr);
}
BENCHMARK(BM_SynchronizeToSlaveClock)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vorda
