#pragma once

namespace vorda {

// Where the hint window goes: 15 pixels right of and below the pointer, or
// left of / above it where it would reach the desktop's right or bottom edge.

struct HintSpot {
    int Left = 0;
    int Top = 0;
    bool operator==(const HintSpot&) const = default;
};

HintSpot PlaceHint(int pointerX, int pointerY, int width, int height, int desktopWidth, int desktopHeight);

} // namespace vorda
