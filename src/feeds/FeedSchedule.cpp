/*
 * Decides what a due refresh does and tracks where each page starts.
 */
#include "feeds/FeedSchedule.h"

FeedRetry::Step FeedRetry::Next(bool connected) {
    if (connected) {
        return Step::Nothing;
    }
    if (Failed) {
        // Clearing the flag limits the back-off to one step: the next unconnected call fetches.
        Failed = false;
        ++Failures;
        return Step::BackOff;
    }
    return Step::Fetch;
}

int32_t FeedRetry::BackOffSeconds() const {
    const int exponent = Failures < 0 ? 0 : Failures > 30 ? 30 : Failures;
    return int32_t{1} << exponent;
}

bool FeedPages::Next(int shown) {
    if (Page >= Limit - 1) {
        return false;
    }
    // With 12 entries shown on page 0, page 1 starts at 12.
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
