#include "settings/UnknownIdThrottle.h"

#include <algorithm>
#include <cmath>

bool UnknownIdThrottle::Allowed(const std::string& address, double now) {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(address);
    if (found == entries_.end())
        return true;
    if (now - found->second.Last > ForgetAfter) {
        entries_.erase(found);
        return true;
    }
    return now >= found->second.NextAllowed;
}

void UnknownIdThrottle::Failed(const std::string& address, double now) {
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[address];
    if (entry.Failures > 0 && now - entry.Last > ForgetAfter)
        entry = Entry();
    ++entry.Failures;
    entry.Last = now;
    const int over = entry.Failures - FreeAttempts;
    if (over > 0)
        entry.NextAllowed = now + std::min(MaxWait, std::pow(2.0, over - 1));
    if (entries_.size() >= pruneAt_)
        Prune(now);
}

void UnknownIdThrottle::Prune(double now) {
    std::erase_if(entries_, [now](const auto& item) { return now - item.second.Last > ForgetAfter; });
    // Many recent addresses: prune again only when the map has doubled, so pruning stays cheap.
    pruneAt_ = std::max<size_t>(4096, entries_.size() * 2);
}
