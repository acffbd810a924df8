#pragma once

#include "base/DateTime.h"
#include "platform/LocalZoneWatch.h"

#include <cstdint>
#include <string>

namespace vorda {

// The computer's clock as the tick reads it. The program builds the real one;
// tests use a double (tests/support/FakeSystemClock.h).
class SystemClock {
public:
    virtual ~SystemClock() = default;

    // Local date and time, read afresh at each call.
    virtual DateTime LocalNow() = 0;
    // UTC minus local time in minutes, the computer's own daylight saving
    // included, for the moment LocalNow last read (so both always agree).
    // Raises std::runtime_error when the offset cannot be known.
    virtual int BiasMinutes() = 0;
    // Milliseconds since 1970-01-01 UTC; the tick aligns itself to whole seconds of it.
    virtual std::int64_t EpochMilliseconds() = 0;
    // Milliseconds of a clock that never jumps (setting the computer's clock leaves it alone), for
    // measuring spans such as the stopwatch's.
    virtual std::int64_t SteadyMilliseconds();
};

// localtime_r over CLOCK_REALTIME; bias = -tm_gmtoff / 60. A change of the
// computer's time zone shows at the next reading.
class RealSystemClock final : public SystemClock {
public:
    DateTime LocalNow() override;
    int BiasMinutes() override;
    std::int64_t EpochMilliseconds() override;

private:
    LocalZoneWatch Zone;
    bool BiasKnown = false;
    long GmtOffsetSeconds = 0;
};

// The computer's offset east of UTC in seconds at that moment (its own daylight saving at
// that time included); 0 when the C library cannot tell.
long LocalUtcOffsetSecondsAt(std::int64_t unixSeconds);

// Local date-time of a broken-down time plus milliseconds; a leap second reads as :59.
DateTime LocalDateTimeOf(int year, int month, int day, int hour, int minute, int second, int msec);

} // namespace vorda
