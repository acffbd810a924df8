/*
 * Counts unknown IDs per address and works out when its next request may be answered. Failed does
 * the counting and sets the wait; Allowed compares the time with it and drops an entry that has
 * expired. One mutex guards the map for both.
 */
#include "settings/UnknownIdThrottle.h"

#include <algorithm>
#include <cmath>

namespace vorda {

bool UnknownIdThrottle::Allowed(const std::string& address, double now) {
    std::lock_guard lock(Mutex);
    const auto found = Entries.find(address);
    if (found == Entries.end())
        return true;
    if (now - found->second.Last > ForgetAfter) {
        Entries.erase(found);
        return true;
    }
    return now >= found->second.NextAllowed;
}

void UnknownIdThrottle::Failed(const std::string& address, double now) {
    std::lock_guard lock(Mutex);
    Entry& entry = Entries[address];
    if (entry.Failures > 0 && now - entry.Last > ForgetAfter)
        entry = Entry();
    ++entry.Failures;
    entry.Last = now;
    const int over = entry.Failures - FreeAttempts;
    // The sixth failure waits 1 second, the seventh 2, the fourteenth 256; the fifteenth would
    // wait 512 and is held at 300.
    if (over > 0)
        entry.NextAllowed = now + std::min(MaxWait, std::pow(2.0, over - 1));
    if (Entries.size() >= PruneAt)
        Prune(now);
}

void UnknownIdThrottle::Prune(double now) {
    std::erase_if(Entries, [now](const auto& item) { return now - item.second.Last > ForgetAfter; });
    // Many recent addresses: prune again only when the map has doubled, so pruning stays cheap.
    PruneAt = std::max<size_t>(4096, Entries.size() * 2);
}

} // namespace vorda
