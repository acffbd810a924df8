#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorda {

// One colour scheme of an item. Colours are 0xRRGGBB.
struct ColourScheme {
    int Index = -1; // also the image index of the scheme's menu entry
    std::string Name;
    std::uint32_t PanelStart = 0;
    std::uint32_t PanelEnd = 0;
    std::uint32_t DarkAccent = 0;
    std::uint32_t PaleAccent = 0;

    bool operator==(const ColourScheme&) const = default;
};

inline constexpr int kColourSchemeCount = 11;

// The eleven schemes in menu order, ended by an entry with index -1 and no name.
extern const ColourScheme ColourSchemes[kColourSchemeCount + 1];

// First entry whose name equals name exactly; nullptr when there is none.
const ColourScheme* FindColourScheme(std::string_view name);

} // namespace vorda
