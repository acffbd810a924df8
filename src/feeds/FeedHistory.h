#pragma once

// The address history of the feed settings dialog, newest first.

#include <string>
#include <vector>

namespace vorda {

inline constexpr std::size_t FeedHistoryLimit = 10;

// An address confirmed with OK goes to the top unless it is already there;
// the oldest falls off past the limit.
void RememberFeedAddress(std::vector<std::string>& history, const std::string& address);

} // namespace vorda
