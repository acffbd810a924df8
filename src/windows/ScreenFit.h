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

// Where the window is shown: its own place when its top strip is shown (or when there
// are no screens to go by), else the nearest place that is wholly on one screen (a
// window larger than the screen keeps the screen's top-left corner in view). Of
// screens equally near, the first in the list wins.
SnapPoint PlaceOnScreens(const SnapRect& window, std::span<const SnapRect> screens);

} // namespace vorda
