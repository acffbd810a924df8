#pragma once

// "Copy Time": a clock's city, date, time and offset from UTC as one line of text.

#include <string>

namespace vorda {

class Item;

// "UTC", "UTC+09:00", "UTC+05:30", "UTC-03:30": hours east of UTC, to the minute.
std::string UtcOffsetText(double offsetHours);

// "Tokyo, Tuesday, January 5, 2027, 09:00, UTC+09:00": the moment the clock shows (the
// converter's while it converts), the time in the clock's format. An Exercise Time clock
// follows no zone: its line ends with the time.
std::string ClockCopyText(const Item& clock);

} // namespace vorda
