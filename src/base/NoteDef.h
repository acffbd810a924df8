#pragma once

#include "base/FontDef.h"

#include <cstdint>
#include <string>

namespace vorda {

// One note attached to an item: wide text, its font and background colour.
struct NoteDef {
    std::u16string Text;
    FontDef Font;
    int32_t Color = 0xFFFF80;

    bool operator==(const NoteDef&) const = default;
};

} // namespace vorda
