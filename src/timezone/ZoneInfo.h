#pragma once
// One IANA time zone as the system's zoneinfo file describes it: the recorded
// transitions, and past the last of them the POSIX TZ rule the file ends with.
// Times are seconds since 1970-01-01 UTC; offsets are seconds east of UTC.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

struct ZoneOffset {
    std::int32_t UtcOffset = 0; // seconds east of UTC, daylight saving included
    bool DaylightSaving = false;

    bool operator==(const ZoneOffset&) const = default;
};

// The rule of a POSIX TZ string ("CET-1CEST,M3.5.0,M10.5.0/3"): a standard
// offset and, where daylight saving is kept, its offset and the two yearly
// changes, each a day of the year and a local time.
class PosixZoneRule final {
public:
    // Null for a text that is no TZ string.
    static std::optional<PosixZoneRule> Parse(std::string_view text);
    ZoneOffset At(std::int64_t utc) const;
    // The standard offset, daylight saving left out.
    std::int32_t StandardOffset() const { return Standard; }

private:
    struct Change {
        char Kind = 'M'; // 'J': day 1..365 without 29 Feb; 'D': day 0..365; 'M': month, week, weekday
        int Day = 0, Week = 0, Month = 0;
        std::int32_t Time = 7200; // local seconds after midnight (may be negative or past a day)
    };
    // The change's moment in UTC in the given year, for a clock at offset before it.
    static std::int64_t ChangeUtc(const Change& change, int year, std::int32_t offsetBefore);

    std::int32_t Standard = 0;
    std::int32_t Daylight = 0;
    bool KeepsDaylight = false;
    Change Start, End;
};

class ZoneInfo final {
public:
    // Null for bytes that are no complete TZif file of version 2 or later.
    static std::optional<ZoneInfo> Parse(std::string_view bytes);

    ZoneOffset At(std::int64_t utc) const;
    // The zone's standard offset at utc: the offset of the nearest time without
    // daylight saving, the last one before utc where there is one.
    std::int32_t StandardOffsetAt(std::int64_t utc) const;
    // The UTC moment of a local time. A local time that happens twice (the hour
    // repeated when clocks go back) is its first occurrence; one that does not
    // happen (the hour skipped when clocks go forward) is the moment the clocks
    // change, the first that exists after it.
    std::int64_t UtcFromLocal(std::int64_t local) const;
    // How many moments show this local time: 0 (skipped), 1, or 2 (repeated).
    int Occurrences(std::int64_t local) const;

private:
    // The moments that show local, earliest first (at most two).
    std::vector<std::int64_t> MomentsShowing(std::int64_t local) const;

    std::vector<std::int64_t> Transitions; // ascending
    std::vector<std::uint8_t> TypeAfter;   // index into Types, one per transition
    std::vector<ZoneOffset> Types;
    std::optional<PosixZoneRule> Rule; // for moments after the last transition
};

// A zone name as the city database carries it is a path below the zoneinfo
// folder: letters, digits, "_", "+", "-" and "/" between non-empty parts, none
// of them "." or "..".
bool IsZoneName(std::string_view name);

// The zone of this name from the system's zoneinfo folder ($TZDIR, else
// /usr/share/zoneinfo); null when the name is not one or the file is missing
// or unreadable.
std::shared_ptr<const ZoneInfo> LoadSystemZone(std::string_view name);

} // namespace vorda
