#pragma once
// What a screen reader is told about a clock besides its city: the time to the minute, the date
// and the alarm, as in "14:05, Tuesday, December 22, No Alarm". A clock shows its texts every
// second; the description is made again only when the minute moves on, so a screen reader is
// not told of a change every second.

#include <optional>
#include <string>
#include <string_view>

namespace vorda {

// A time text without its seconds: "14:05:09" -> "14:05"; texts without seconds stay as they are.
std::string TimeToTheMinute(std::string_view timeText);

class SpokenClock {
public:
    // The texts the clock shows now. True when the description changed: the minute moved on, or
    // the first alarm text arrived (the alarm is told with the next minute after that).
    bool TakeTime(std::string_view timeText, std::string_view longDate);
    bool TakeAlarm(std::string_view alarmText);

    const std::string& Description() const { return Text; }

private:
    bool Remake();

    std::optional<std::string> Minute; // as last described
    std::string Date;
    std::optional<std::string> Alarm; // the latest alarm text
    bool AlarmTold = false;           // the description holds an alarm text
    std::string Text;
};

} // namespace vorda
