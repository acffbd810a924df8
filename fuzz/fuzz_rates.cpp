// Feeds arbitrary bytes to the rate reader as a publisher's reply, into a list
// that already holds rates. No input may harm it, leave two records for one
// pair, stamp the fetch with anything but the reply's time, or store a rate
// that is not a finite number.
#include "rates/RateList.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace vorda {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int64_t Before = 1000;
    constexpr int64_t Now = 2000;
    int64_t lastFetch = Before;
    RateList rates(lastFetch);
    rates.StoreRate("EUR", "USD", 1.3f, DateTime(46000));
    rates.ReadReply(std::string_view(reinterpret_cast<const char*>(data), size), Now);
    if (lastFetch != Before && lastFetch != Now) {
        __builtin_trap();
    }
    std::set<std::pair<std::string, std::string>> pairs;
    for (const RateDef& record : rates.Records()) {
        if (!pairs.emplace(record.Base, record.Currency).second || !std::isfinite(record.Rate)) {
            __builtin_trap();
        }
    }
    if (rates.Log().size() > 1 || !rates.FindRate(RateList::BaseCurrency, "USD")) {
        __builtin_trap();
    }
    return 0;
}

} // namespace vorda
