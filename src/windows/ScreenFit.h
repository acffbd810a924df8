#pragma once
// Where an item window is shown when the screens change: pure arithmetic over
// rectangles, so the rule can be checked without a window system.

#include "windows/Snap.h"

#include <span>

namespace vorda {

// Height of the strip along a window's top edge that must be on a screen for the
// window to count as reachable (the user drags item windows by their content).
inline constexpr int kTitleStripHeight = 20;

// Whether the window's top strip (its whole width, kTitleStripHeight high, or the
// whole window when it is lower) lies entirely on the screens taken together.
bool TitleStripShown(const SnapRect& window, std::span<const SnapRect> screens);

// A screen, and the part of it that panels and docks leave to windows.
struct ScreenArea {
    SnapRect Whole;
    SnapRect Free;
};

// Where the window is shown: its own place when its top strip is on the screens (or when
// there are none to go by), else the nearest place wholly in one screen's free part (a
// window larger than that keeps its top-left corner in view). Of screens equally near,
// the first in the list wins.
SnapPoint PlaceOnScreens(const SnapRect& window, std::span<const ScreenArea> screens);

} // namespace vorda
