#include "windows/Snap.h"

#include <cstdlib>

namespace vorda {
namespace {

bool Near(int a, int b) {
    return std::abs(a - b) < SnapDistance;
}

} // namespace

SnapPoint SnapMove(const SnapRect& window, int dx, int dy, int desktopWidth, int desktopHeight,
                   std::span<const SnapRect> others) {
    const int a = window.left + dx;
    const int r = a + window.width;
    const int b = window.top + dy;
    const int u = b + window.height;
    int d = window.left;
    int c = window.top;
    bool horizontal = false;
    bool vertical = false;

    if (Near(a, 0)) {
        d = 0;
        horizontal = true;
    }
    if (Near(r, desktopWidth)) {
        d = desktopWidth - window.width;
        horizontal = true;
    }
    if (Near(b, 0)) {
        c = 0;
        vertical = true;
    }
    if (Near(u, desktopHeight)) {
        c = desktopHeight - window.height;
        vertical = true;
    }

    for (const SnapRect& o : others) {
        if (o.Bottom() >= b && o.top <= u) {
            if (Near(a, o.Right())) {
                d = o.Right();
                horizontal = true;
            }
            if (Near(r, o.left)) {
                d = o.left - window.width;
                horizontal = true;
            }
            if (horizontal) {
                if (Near(b, o.top)) {
                    c = o.top;
                    vertical = true;
                }
                if (Near(u, o.Bottom())) {
                    c = o.Bottom() - window.height;
                    vertical = true;
                }
            }
        }
        if (o.Right() >= a && o.left <= r) {
            if (Near(b, o.Bottom())) {
                c = o.Bottom();
                vertical = true;
            }
            if (Near(u, o.top)) {
                c = o.top - window.height;
                vertical = true;
            }
            if (vertical) {
                if (Near(a, o.left)) {
                    d = o.left;
                    horizontal = true;
                }
                if (Near(r, o.Right())) {
                    d = o.Right() - window.width;
                    horizontal = true;
                }
            }
        }
    }
    return {horizontal ? d : a, vertical ? c : b};
}

void GroupBounds::Widen(const SnapRect& r) {
    if (r.left < left)
        left = r.left;
    if (r.top < top)
        top = r.top;
    if (r.Right() > right)
        right = r.Right();
    if (r.Bottom() > bottom)
        bottom = r.Bottom();
}

SnapPoint GroupStep(GroupBounds& bounds, int dx, int dy, int desktopWidth, int desktopHeight) {
    const int groupWidth = bounds.right - bounds.left;
    const int groupHeight = bounds.bottom - bounds.top;
    int newLeft = bounds.left + dx;
    const int newRight = bounds.right + dx;
    int newTop = bounds.top + dy;
    const int newBottom = bounds.bottom + dy;

    if (std::abs(newLeft) < SnapDistance)
        newLeft = 0;
    if (Near(newRight, desktopWidth))
        newLeft = desktopWidth - groupWidth;
    if (std::abs(newTop) < SnapDistance)
        newTop = 0;
    if (Near(newBottom, desktopHeight))
        newTop = desktopHeight - groupHeight;

    const SnapPoint step{newLeft - bounds.left, newTop - bounds.top};
    bounds.left = newLeft;
    bounds.right = newLeft + groupWidth;
    bounds.top = newTop;
    bounds.bottom = newTop + groupHeight;
    return step;
}

} // namespace vorda
