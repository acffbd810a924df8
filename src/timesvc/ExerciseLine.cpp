/*
 * Writes and reads the line that carries an exercise time, and cuts received bytes back into such
 * lines. A slave passes bytes through ExerciseLineBuffer first, then gives the completed line to
 * ReadExerciseLine.
 */
#include "timesvc/ExerciseLine.h"

#include "timesvc/NumberScan.h"

#include <cstdio>

namespace vorda {

std::string ExerciseLine(DateTime t) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(t, year, month, day);
    DecodeTime(t, hour, minute, second, msec);
    char line[64];
    std::snprintf(line, sizeof line, "%04d/%02d/%02d %02d:%02d:%02d\r\n", year, month, day, hour, minute, second);
    return line;
}

DateTime WholeSeconds(DateTime t) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(t, year, month, day);
    DecodeTime(t, hour, minute, second, msec);
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

std::optional<DateTime> ReadExerciseLine(std::string_view line) {
    int n[6];
    if (ScanNumbers(line, "%d/%d/%d %d:%d:%d", n, 6) < 6)
        return std::nullopt;
    try {
        return EncodeDate(n[0], n[1], n[2]) + EncodeTime(n[3], n[4], n[5], 0);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

// With "A\nB\nC" pending, lastEnd is 3 and previousEnd is 1, so "B\n" is returned and "C" waits
// for its end.
std::optional<std::string> ExerciseLineBuffer::Add(std::string_view bytes) {
    Pending.append(bytes);
    const size_t lastEnd = Pending.rfind('\n');
    std::optional<std::string> line;
    if (lastEnd != std::string::npos) {
        // At index 0, lastEnd - 1 would wrap round and rfind would find the same line feed again.
        const size_t previousEnd = lastEnd == 0 ? std::string::npos : Pending.rfind('\n', lastEnd - 1);
        const size_t start = previousEnd == std::string::npos ? 0 : previousEnd + 1;
        line = Pending.substr(start, lastEnd + 1 - start);
        Pending.erase(0, lastEnd + 1);
    }
    // Tested after the erase, so only the unfinished tail counts; a long line that has ended is
    // still returned.
    if (Pending.size() > kMaxLine)
        Pending.clear();
    return line;
}

} // namespace vorda
