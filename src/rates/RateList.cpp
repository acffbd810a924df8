/*
 * Keeps one record per currency pair and decides when the next fetch is due. StartFetch stamps the
 * attempt, while ReadReply stamps the fetch only after a complete reading, so a failed one is soon
 * due again.
 */
#include "rates/RateList.h"

#include "rates/RateReader.h"

#include <utility>

namespace vorda {

const RateDef* RateList::FindRate(std::string_view base, std::string_view currency) const {
    for (const RateDef& record : List) {
        if (record.Base == base && record.Currency == currency) {
            return &record;
        }
    }
    return nullptr;
}

RateDef* RateList::Find(std::string_view base, std::string_view currency) {
    return const_cast<RateDef*>(std::as_const(*this).FindRate(base, currency));
}

void RateList::StoreRate(std::string_view base, std::string_view currency, float rate, DateTime date) {
    RateDef* record = Find(base, currency);
    if (!record) {
        // List nodes do not move, so pointers handed out by FindRate stay valid when a record is
        // added.
        record = &List.emplace_front();
        record->Base = base;
        record->Currency = currency;
    }
    record->Rate = rate;
    record->Date = date;
}

bool RateList::StartFetch(int64_t now, bool fetching) {
    if (fetching) {
        return false;
    }
    // Without this, a clock set back a year would hold off the next fetch for over a year.
    if (now < LastFetch) {
        LastFetch = now;
    }
    // An empty list skips the age test, leaving only the pause between attempts.
    if (!List.empty() && now - LastFetch < RefreshSeconds) {
        return false;
    }
    if (now < LastAttempt) {
        LastAttempt = now;
    }
    if (now - LastAttempt < RetrySeconds) {
        return false;
    }
    LastAttempt = now;
    return true;
}

void RateList::ReadReply(std::string_view reply, int64_t now) {
    if (ReadRateReply(reply, *this)) {
        LastFetch = now;
    }
}

void RateList::AddLog(std::string line) {
    Messages.push_back(std::move(line));
    while (Messages.size() > LogLimit) {
        Messages.pop_front();
    }
}

} // namespace vorda
