/*
 * Reads the computer's clocks through the C library and turns the results into the program's own
 * date-time. LocalNow takes one reading and keeps the zone offset that came with it; BiasMinutes
 * answers from that kept offset, so it throws until a LocalNow has succeeded. The epoch and steady
 * readings neither use nor change that state.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace vorda {

DateTime LocalDateTimeOf(int year, int month, int day, int hour, int minute, int second, int msec) {
    if (second > 59)
        second = 59;
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

std::int64_t SystemClock::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long LocalUtcOffsetSecondsAt(std::int64_t unixSeconds) {
    const auto seconds = static_cast<time_t>(unixSeconds);
    std::tm local{};
    return localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0;
}

DateTime RealSystemClock::LocalNow() {
    Zone.Check();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    if (localtime_r(&now.tv_sec, &local) == nullptr) {
        BiasKnown = false;
        // Out of the calendar's range: fall back to the plain UTC day count.
        return UnixToDateTime(now.tv_sec);
    }
    BiasKnown = true;
    GmtOffsetSeconds = local.tm_gmtoff;
    // tm_year counts from 1900 and tm_mon from 0. The nanoseconds are cut, not rounded, so
    // 999999999 gives 999.
    return LocalDateTimeOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
}

int RealSystemClock::BiasMinutes() {
    if (!BiasKnown)
        throw std::runtime_error("local time is not available");
    // tm_gmtoff is positive east of UTC, the bias negative: 7200 gives -120.
    return static_cast<int>(-GmtOffsetSeconds / 60);
}

std::int64_t RealSystemClock::EpochMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace vorda
