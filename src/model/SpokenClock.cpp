/*
 * Keeps a clock's description and reports when it really changed. TakeTime and TakeAlarm store new
 * texts and leave the composing to Remake, which compares the result with the last one.
 */
#include "model/SpokenClock.h"

namespace vorda {

std::string TimeToTheMinute(std::string_view timeText) {
    const size_t first = timeText.find(':');
    // Without a second colon this is npos, and substr then takes the whole text.
    const size_t second = first == std::string_view::npos ? first : timeText.find(':', first + 1);
    return std::string(timeText.substr(0, second));
}

bool SpokenClock::TakeTime(std::string_view timeText, std::string_view longDate) {
    std::string minute = TimeToTheMinute(timeText);
    // Minute is unset at first, so the first time text always gets through.
    if (Minute == minute)
        return false;
    Minute = std::move(minute);
    Date = longDate;
    return Remake();
}

bool SpokenClock::TakeAlarm(std::string_view alarmText) {
    if (Alarm == alarmText)
        return false;
    Alarm = std::string(alarmText);
    // Later changes wait for the next minute.
    return Minute && !AlarmTold && Remake();
}

bool SpokenClock::Remake() {
    std::string text = Minute.value_or(std::string());
    if (!Date.empty())
        text += ", " + Date;
    AlarmTold = Alarm && !Alarm->empty();
    if (AlarmTold)
        text += ", " + *Alarm;
    if (text == Text)
        return false;
    Text = std::move(text);
    return true;
}

} // namespace vorda
