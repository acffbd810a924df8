#pragma once

// The Exercise Time line the master sends to every slave over TCP:
// "2011/12/23 14:05:09\r\n", 21 bytes; slaves never send anything.

#include "base/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorda {

// The line for t, its milliseconds dropped.
std::string ExerciseLine(DateTime t);
// t without its milliseconds, as the line carries it.
DateTime WholeSeconds(DateTime t);

// Year, month, day, hour, minute and second in any field width ("2011/1/2
// 3:4:5" too). None when fewer than six numbers are there or they form no
// valid date and time.
std::optional<DateTime> ReadExerciseLine(std::string_view line);

// Gathers what a slave receives into lines. A line split over several reads
// waits for its end; of several lines that arrive together only the last
// complete one matters (the newest time).
class ExerciseLineBuffer final {
public:
    static constexpr size_t kMaxLine = 128;

    // The last line completed by these bytes, its CR LF included; none while
    // no line has ended. Text that runs past kMaxLine without ending is dropped.
    std::optional<std::string> Add(std::string_view bytes);
    void Clear() { Pending.clear(); }

private:
    std::string Pending;
};

} // namespace vorda
