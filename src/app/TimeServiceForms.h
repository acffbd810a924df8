#pragma once

// Wiring of the time services into the program: the tick drives the time
// synchronisation schedule, the tray menu opens both windows, and the
// settings reader hands the Exercise Time keys to its window.

class ExerciseTimeWindow;
class SystemClock;
class TimeSyncDialog;
class TrayApplication;

void ConnectTimeSync(TrayApplication& tray, TimeSyncDialog& dialog);
void ConnectExerciseTime(TrayApplication& tray, ExerciseTimeWindow& window);

// UTC now from the computer's clock, to the millisecond.
double UtcFromClock(SystemClock& clock);
