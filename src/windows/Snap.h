#pragma once
// Snapping arithmetic of dragged item windows: pure functions over rectangles,
// so the rules can be checked without a window system.

#include <span>

namespace vorda {

// Distance (exclusive) at which an edge is pulled onto another edge.
inline constexpr int SnapDistance = 10;

struct SnapRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

struct SnapPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const SnapPoint&) const = default;
};

// Where a window lands when dragged by (dx, dy): desktop edges first, then every
// other item window in list order; later rules and later windows win.
SnapPoint SnapMove(const SnapRect& window, int dx, int dy, int desktopWidth, int desktopHeight,
                   std::span<const SnapRect> others);

// Extent of all item windows when a group drag began; updated by each step.
struct GroupBounds {
    int Left = 10000;
    int Top = 10000;
    int Right = -10000;
    int Bottom = -10000;
    void Widen(const SnapRect& r);
};

// One step of a group drag: the group moves by (dx, dy), snapped to the desktop
// edges (the right and bottom edges win). Updates the bounds and answers the
// step every window of the group moves by.
SnapPoint GroupStep(GroupBounds& bounds, int dx, int dy, int desktopWidth, int desktopHeight);

} // namespace vorda
