/*
 * Holds the fixed table of colour schemes and finds one by name, walking it up to the end entry.
 */
#include "model/ColourScheme.h"

namespace vorda {

// A new item takes its colours from the first row, so moving another scheme there changes that
// default.
const ColourScheme ColourSchemes[kColourSchemeCount + 1] = {
    {0, "LipStick", 0xF11323, 0xF11323, 0x920C19, 0xFFDDE0}, {1, "Choco", 0xD65229, 0xD65229, 0x843118, 0xEFDEC6},
    {2, "Sunset", 0xFF7B05, 0xFF7B05, 0xA04D04, 0xFFE0C5},   {3, "Beach", 0xF3E333, 0xF3E333, 0x8C720A, 0xFFFDD3},
    {4, "Leaf", 0xB5D629, 0xB5D629, 0x738418, 0xD6EFC6},     {5, "Mint", 0x29D729, 0x29D729, 0x188418, 0xC6F0DB},
    {6, "Umi", 0x22D6D0, 0x22D6D0, 0x188483, 0xC6DDF0},      {7, "Ame", 0x217BD6, 0x217BD6, 0x184A84, 0xC6C6EF},
    {8, "Violet", 0xD143FF, 0xD143FF, 0x7F00AE, 0xF6DDFF},   {9, "1984", 0x808080, 0x808080, 0x404040, 0xD8D8D8},
    {10, "2001", 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF},    {-1, "", 0, 0, 0, 0},
};

const ColourScheme* FindColourScheme(std::string_view name) {
    // The end is tested before the name, so an empty name gives nullptr, not the nameless end
    // entry.
    for (const ColourScheme* s = ColourSchemes; s->Index != -1; ++s) {
        if (s->Name == name)
            return s;
    }
    return nullptr;
}

} // namespace vorda
