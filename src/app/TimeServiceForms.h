#pragma once

// Wiring of the time services into the program: the tick drives the time
// synchronisation schedule, the tray menu opens both windows, and the
// settings reader hands the Exercise Time keys to its window. Each window is
// made when it is first needed.

#include "base/OnDemand.h"

namespace vorda {

class ClockSetter;
class ExerciseTimeWindow;
class SystemClock;
class TimeSyncDialog;
class TrayApplication;

void ConnectTimeSync(TrayApplication& tray, OnDemand<TimeSyncDialog>& dialog, ClockSetter& setter);
void ConnectExerciseTime(TrayApplication& tray, OnDemand<ExerciseTimeWindow>& window, SystemClock& clock);

// UTC now from the computer's clock, to the millisecond.
double UtcFromClock(SystemClock& clock);

} // namespace vorda
