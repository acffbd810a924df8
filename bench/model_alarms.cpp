// CheckAlarms over 100 clocks with five enabled slots each, none due.

#include "model_NullView.h"

#include "model/Alarms.h"

#include <benchmark/benchmark.h>

namespace vorda {

namespace {

void BM_CheckAlarmsHundredClocks(benchmark::State& state) {
    NullClocks model(100);
    auto& clocks = model.Clocks;
    // Noon: the unit is a day, so 0.5 adds twelve hours.
    const DateTime now = EncodeDate(2024, 6, 3) + 0.5;
    for (auto& c : clocks) {
        c->LocalTime = now;
        for (int s = 0; s < kAlarmSlots; ++s) {
            AlarmDef& a = c->Alarms[s];
            a.InUse = true;
            // Odd slots get a countdown and even ones an alarm, all ahead of now: slot 1 by 0.1 *
            // 2 = 0.2 days, slot 4 by 0.2 * 5 = one day. The clocks' time stays put during the
            // loop.
            if (s % 2) {
                a.CountdownOn = true;
                a.CountdownTime = now + 0.1 * (s + 1);
            } else {
                a.AlarmOn = true;
                a.AlarmDays = 0x7F;
                a.AlarmTime = now + 0.2 * (s + 1);
            }
            // Worked out last, once LocalTime and the slot's own fields are filled in.
            a.DueTime = NextDueTime(*c, s);
        }
    }
    for (auto _ : state) {
        for (auto& c : clocks)
            CheckAlarms(*c);
    }
    state.SetLabel("all 100 clocks per iteration");
}
BENCHMARK(BM_CheckAlarmsHundredClocks);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
