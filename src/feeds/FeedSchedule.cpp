/*
 * Steps a feed's retry state and its visited pages, counting a failure once, when the next attempt
 * falls due, and noting where a page begins as it is first reached.
 */
#include "feeds/FeedSchedule.h"

#include <algorithm>

namespace vorda {

FeedRetry::Step FeedRetry::Next(bool connected) {
    if (connected) {
        return Step::Nothing;
    }
    if (Failed) {
        Failed = false;
        ++Failures;
        return Step::BackOff;
    }
    return Step::Fetch;
}

int32_t FeedRetry::BackOffSeconds() const {
    const int32_t longest = std::clamp(FeedPeriod, int32_t{1}, LongestWait);
    // 2^12 is past LongestWait already; the shift stays defined for any count.
    const int exponent = std::clamp(Failures, 0, 12);
    // With 3 failures this gives 8 seconds, or 5 if FeedPeriod is 5.
    return std::min(int32_t{1} << exponent, longest);
}

bool FeedPages::Next(int shown) {
    if (Current >= Limit - 1) {
        return false;
    }
    Starts[Current + 1] = Starts[Current] + shown;
    ++Current;
    return true;
}

bool FeedPages::Previous() {
    if (Current <= 0) {
        return false;
    }
    --Current;
    return true;
}

} // namespace vorda
