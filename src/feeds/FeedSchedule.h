#pragma once

// What a feed window keeps between fetches and pages: the retry state with
// its back-off, and where each visited page begins.

#include "base/IndexedArray.h"

#include <cstdint>

namespace vorda {

// The fetch step of a refresh that is due.
class FeedRetry {
public:
    enum class Step { Nothing, BackOff, Fetch };

    // The longest wait between two attempts, whatever the feed's own period.
    static constexpr int32_t LongestWait = 3600;

    bool Failed = false; // the last attempt failed or has not connected yet
    int Failures = 0;    // failed attempts in a row
    // The feed's own refresh period from its last reading, in seconds.
    int32_t FeedPeriod = LongestWait;

    // Connected: a fetch is under way, nothing to do. Failed: count it and
    // wait BackOffSeconds before the next attempt. Else fetch now.
    Step Next(bool connected);
    // 2 to the power of the failures, in seconds, but no longer than the
    // feed's own period or LongestWait: a feed that failed while the network
    // was down is tried again within that time.
    int32_t BackOffSeconds() const;
};

class FeedPages {
public:
    static constexpr int Limit = 50;

    // The page shown: 0 for the first, at most Limit - 1.
    int Page() const { return Current; }
    void Reset() {
        Current = 0;
        Starts[0] = 0;
    }
    // The first entry of the page shown.
    int Start() const { return Starts[Current]; }
    // Past a page showing `shown` entries; false on the last page.
    bool Next(int shown);
    // False on the first page.
    bool Previous();

private:
    int Current = 0;
    IndexedArray<int, Limit> Starts{}; // where the pages up to the current one begin
};

} // namespace vorda
