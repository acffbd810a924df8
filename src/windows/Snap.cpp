/*
 * Works out where dragged windows land when their edges come close to other edges. SnapMove places
 * one window against the desktop and its neighbours. For a group, Widen first gathers the
 * rectangles into one extent, and GroupStep then moves that extent and returns the offset. The
 * extent carries over between steps, so a drag must keep passing the same bounds.
 */
#include "windows/Snap.h"

#include <cstdlib>

namespace vorda {
namespace {

// The limit is exclusive: edges 9 apart snap, edges 10 apart do not.
bool Near(int a, int b) {
    return std::abs(a - b) < SnapDistance;
}

} // namespace

SnapPoint SnapMove(const SnapRect& window, int dx, int dy, int desktopWidth, int desktopHeight,
                   std::span<const SnapRect> others) {
    // These four edges are where the drag alone would put the window. They stay fixed, so a snap
    // never changes the outcome of a later test; d and c collect the snapped corner.
    const int a = window.Left + dx;
    const int r = a + window.Width;
    const int b = window.Top + dy;
    const int u = b + window.Height;
    int d = window.Left;
    int c = window.Top;
    bool horizontal = false;
    bool vertical = false;

    if (Near(a, 0)) {
        d = 0;
        horizontal = true;
    }
    if (Near(r, desktopWidth)) {
        d = desktopWidth - window.Width;
        horizontal = true;
    }
    if (Near(b, 0)) {
        c = 0;
        vertical = true;
    }
    if (Near(u, desktopHeight)) {
        c = desktopHeight - window.Height;
        vertical = true;
    }

    for (const SnapRect& o : others) {
        // A side snap needs the vertical spans to overlap or touch.
        if (o.Bottom() >= b && o.Top <= u) {
            if (Near(a, o.Right())) {
                d = o.Right();
                horizontal = true;
            }
            if (Near(r, o.Left)) {
                d = o.Left - window.Width;
                horizontal = true;
            }
            // The flag may come from the desktop or an earlier window, and then tops and bottoms
            // align here too.
            if (horizontal) {
                if (Near(b, o.Top)) {
                    c = o.Top;
                    vertical = true;
                }
                if (Near(u, o.Bottom())) {
                    c = o.Bottom() - window.Height;
                    vertical = true;
                }
            }
        }
        if (o.Right() >= a && o.Left <= r) {
            if (Near(b, o.Bottom())) {
                c = o.Bottom();
                vertical = true;
            }
            if (Near(u, o.Top)) {
                c = o.Top - window.Height;
                vertical = true;
            }
            if (vertical) {
                if (Near(a, o.Left)) {
                    d = o.Left;
                    horizontal = true;
                }
                if (Near(r, o.Right())) {
                    d = o.Right() - window.Width;
                    horizontal = true;
                }
            }
        }
    }
    return {horizontal ? d : a, vertical ? c : b};
}

// The inverted starting extent lets the first rectangle set all four sides.
void GroupBounds::Widen(const SnapRect& r) {
    if (r.Left < Left)
        Left = r.Left;
    if (r.Top < Top)
        Top = r.Top;
    if (r.Right() > Right)
        Right = r.Right();
    if (r.Bottom() > Bottom)
        Bottom = r.Bottom();
}

SnapPoint GroupStep(GroupBounds& bounds, int dx, int dy, int desktopWidth, int desktopHeight) {
    const int groupWidth = bounds.Right - bounds.Left;
    const int groupHeight = bounds.Bottom - bounds.Top;
    int newLeft = bounds.Left + dx;
    const int newRight = bounds.Right + dx;
    int newTop = bounds.Top + dy;
    const int newBottom = bounds.Bottom + dy;

    if (std::abs(newLeft) < SnapDistance)
        newLeft = 0;
    if (Near(newRight, desktopWidth))
        newLeft = desktopWidth - groupWidth;
    if (std::abs(newTop) < SnapDistance)
        newTop = 0;
    if (Near(newBottom, desktopHeight))
        newTop = desktopHeight - groupHeight;

    // Taken before the bounds change. With Left 50 and dx -45, newLeft 5 snaps to 0 and the step
    // is -50.
    const SnapPoint step{newLeft - bounds.Left, newTop - bounds.Top};
    bounds.Left = newLeft;
    bounds.Right = newLeft + groupWidth;
    bounds.Top = newTop;
    bounds.Bottom = newTop + groupHeight;
    return step;
}

} // namespace vorda
