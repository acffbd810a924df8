#pragma once

// Values the hidden main form keeps and every item reads during its update.

#include "base/DateTime.h"

namespace vorda {

struct SharedTimeValues {
    DateTime UtcNow;         // current UTC, refreshed at the start of every tick
    double LocalBias = 0;    // days: the computer's UTC minus local time, its own DST included
    bool Converting = false; // the time converter is active: clocks show ConvertTime
    DateTime ConvertTime;    // UTC moment chosen in the converter
    bool HideAll = false;    // "Hide All" is checked: new items stay hidden

    // Kept by the Exercise Time window: exercise clocks show
    // ExerciseBase + (UtcNow - ExerciseReference).
    DateTime ExerciseBase;
    DateTime ExerciseReference;
};

} // namespace vorda
