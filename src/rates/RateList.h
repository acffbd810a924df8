#pragma once

// The exchange rates every rate tile reads: one record per (base, currency)
// pair, newest pair first, with the time of the last successful fetch and of
// the last attempt. It decides when to fetch and reads the publisher's reply;
// the connection itself belongs to the program's rate store.

#include "base/DateTime.h"

#include <cstdint>
#include <deque>
#include <forward_list>
#include <string>
#include <string_view>

namespace vorda {

struct RateDef {
    std::string Base;     // the currency the rate is quoted against
    std::string Currency; // the quoted currency
    float Rate = 0;       // units of Currency per unit of Base
    DateTime Date;        // the day the publisher gives for the rate
};

class RateList final {
public:
    // The base of the three queries.
    static constexpr std::string_view BaseCurrency = "EUR";
    // Rates are fetched again when they are this old.
    static constexpr int64_t RefreshSeconds = 43200;
    // A failed fetch is tried again after this long.
    static constexpr int64_t RetrySeconds = 60;
    static constexpr std::size_t LogLimit = 100;

    // lastFetch is kept outside (the settings save it as "LastFXFetch").
    explicit RateList(int64_t& lastFetch)
        : LastFetch(lastFetch) {}

    // Exact, letter case counts; null when absent.
    const RateDef* FindRate(std::string_view base, std::string_view currency) const;
    // Overwrites the pair's rate and date, or puts a new record at the head.
    void StoreRate(std::string_view base, std::string_view currency, float rate, DateTime date);

    // Whether a fetch starts now (seconds since 1970). Nothing while one runs;
    // a clock that went back pulls both stamps back to now; stored rates keep
    // for RefreshSeconds, and attempts come at most every RetrySeconds. When
    // the answer is yes the attempt is stamped.
    bool StartFetch(int64_t now, bool fetching);

    // Reads a whole reply (head and document) received at now: the central
    // bank's daily file or the SOAP noon-rate reply. A broken document only
    // adds a line to the log; a complete reading stamps the last fetch.
    void ReadReply(std::string_view reply, int64_t now);

    // In list order: the newest pair first.
    const std::forward_list<RateDef>& Records() const { return List; }
    bool Empty() const { return List.empty(); }
    // Parse errors, oldest first; never shown, the last LogLimit lines kept.
    const std::deque<std::string>& Log() const { return Messages; }
    void AddLog(std::string line);

    int64_t& LastFetch;
    int64_t LastAttempt = 0;

private:
    RateDef* Find(std::string_view base, std::string_view currency);

    std::forward_list<RateDef> List;
    std::deque<std::string> Messages;
};

} // namespace vorda
