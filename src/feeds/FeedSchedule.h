#pragma once

// What a feed window keeps between fetches and pages: the retry state with
// its back-off, and where each visited page begins.

#include <array>
#include <cstdint>

// The fetch step of a refresh that is due.
class FeedRetry {
public:
    enum class Step { Nothing, BackOff, Fetch };

    bool Failed = false; // the last attempt failed or has not connected yet
    int Failures = 0;    // failed attempts in a row

    // Connected: a fetch is under way, nothing to do. Failed: count it and
    // wait BackOffSeconds before the next attempt. Else fetch now.
    Step Next(bool connected);
    // 2 to the power of the failures, in seconds; the exponent stops at 30 so
    // the period stays a valid number of seconds.
    int32_t BackOffSeconds() const;
};

class FeedPages {
public:
    static constexpr int Limit = 50;

    int Page = 0;
    std::array<int, Limit> Starts{};

    void Reset() {
        Page = 0;
        Starts[0] = 0;
    }
    int Start() const { return Starts[static_cast<std::size_t>(Page)]; }
    // Past a page showing `shown` entries; false on the last page.
    bool Next(int shown);
    // False on the first page.
    bool Previous();
};
