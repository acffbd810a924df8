#pragma once

// The preset list of the feed settings dialog: names in list order, the
// first entry "<Select a feed>" standing for no address.

#include <array>
#include <string_view>

namespace vorda {

struct FeedPreset {
    std::string_view Name;
    std::string_view Address;
};

extern const std::array<FeedPreset, 11> FeedPresets;

} // namespace vorda
