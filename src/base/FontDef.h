#pragma once

#include <cstdint>
#include <string>

namespace vorda {

// A font as the settings files carry it: face, size in points, colour and
// the four style flags. Colours are 0x00BBGGRR (system colours have the top
// byte 0x80 and are negative).
struct FontDef {
    std::string Name = "Arial"; // 8-bit (UTF-8) face name
    int Size = 8;               // points
    int32_t Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    // Same face, size, colour and style set.
    bool operator==(const FontDef&) const = default;
};

} // namespace vorda
