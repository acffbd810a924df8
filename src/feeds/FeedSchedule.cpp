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
    return std::min(int32_t{1} << exponent, longest);
}

bool FeedPages::Next(int shown) {
    if (Page >= Limit - 1) {
        return false;
    }
    Starts[static_cast<std::size_t>(Page + 1)] = Starts[static_cast<std::size_t>(Page)] + shown;
    ++Page;
    return true;
}

bool FeedPages::Previous() {
    if (Page <= 0) {
        return false;
    }
    --Page;
    return true;
}

} // namespace vorda
