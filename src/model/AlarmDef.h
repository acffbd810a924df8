#pragma once

// One of the five alarm and countdown slots of a clock. Times are the clock's
// own local time.

#include "base/DateTime.h"

#include <cstdint>
#include <string>

namespace vorda {

struct AlarmDef {
    DateTime DueTime; // next moment the slot fires
    bool AlarmOn = false;
    DateTime AlarmTime; // repeating: the day of the last firing or of setting it
    std::u16string AlarmMsg;
    std::string AlarmFile;  // empty plays nothing
    uint32_t AlarmDays = 0; // bit 0 Monday ... bit 6 Sunday; 0 = one-off
    bool InUse = false;     // set up by the dialog or the settings file; only these are saved
    bool CountdownOn = false;
    DateTime CountdownTime; // moment the countdown runs out
    bool CountdownRepeat = false;
    int32_t CountdownSet = 0; // length in whole seconds

    bool operator==(const AlarmDef&) const = default;
};

inline constexpr int kAlarmSlots = 5;

} // namespace vorda
