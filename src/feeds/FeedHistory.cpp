/*
 * Keeps the address list newest first; only the top entry is compared, so an older duplicate stays
 * further down.
 */
#include "feeds/FeedHistory.h"

namespace vorda {

void RememberFeedAddress(std::vector<std::string>& history, const std::string& address) {
    if (!history.empty() && history.front() == address) {
        return;
    }
    history.insert(history.begin(), address);
    if (history.size() > FeedHistoryLimit) {
        history.pop_back();
    }
}

} // namespace vorda
