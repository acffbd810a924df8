/*
 * Decides whether a window can stay where it is and, if not, finds the nearest place for it. The
 * test cuts the screens one after another out of the window's top strip and succeeds when nothing
 * is left. Whole screens serve for the test but free parts for the new place, so a window lying
 * partly under a panel is not moved for that alone.
 */
#include "windows/ScreenFit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorda {
namespace {

bool Empty(const SnapRect& r) {
    return r.Width <= 0 || r.Height <= 0;
}

// The parts of r that lie outside cut (up to four rectangles).
void Subtract(const SnapRect& r, const SnapRect& cut, std::vector<SnapRect>& out) {
    const int left = std::max(r.Left, cut.Left);
    const int right = std::min(r.Right(), cut.Right());
    const int top = std::max(r.Top, cut.Top);
    const int bottom = std::min(r.Bottom(), cut.Bottom());
    // No overlap, which includes rectangles that merely touch, so r survives whole.
    if (left >= right || top >= bottom) {
        out.push_back(r);
        return;
    }
    // Above and below take the full width, left and right just the rows of the cut, so the pieces
    // never overlap. A 100 by 20 strip at (0, 0) cut by a screen starting at x 40 leaves one
    // piece, 40 by 20; the empty ones are dropped below.
    const SnapRect pieces[] = {
        {r.Left, r.Top, r.Width, top - r.Top},          // above
        {r.Left, bottom, r.Width, r.Bottom() - bottom}, // below
        {r.Left, top, left - r.Left, bottom - top},     // left
        {right, top, r.Right() - right, bottom - top},  // right
    };
    for (const SnapRect& piece : pieces) {
        if (!Empty(piece))
            out.push_back(piece);
    }
}

// The start of a span of that length kept inside [low, low + room), as near to start as may be.
int Clamp(int start, int length, int low, int room) {
    if (length >= room)
        return low;
    // The check above keeps the upper bound from falling below low, as std::clamp requires. Start
    // 1900, length 200 in a room of 1920 from 0 gives 1720.
    return std::clamp(start, low, low + room - length);
}

} // namespace

bool TitleStripShown(const SnapRect& window, std::span<const SnapRect> screens) {
    std::vector<SnapRect> uncovered{
        {window.Left, window.Top, window.Width, std::min(window.Height, kTitleStripHeight)}};
    // A window without area has nothing to reach and counts as shown, even with no screens.
    if (Empty(uncovered.front()))
        return true;
    std::vector<SnapRect> rest;
    for (const SnapRect& screen : screens) {
        rest.clear();
        for (const SnapRect& part : uncovered)
            Subtract(part, screen, rest);
        uncovered.swap(rest);
        if (uncovered.empty())
            return true;
    }
    return false;
}

SnapPoint PlaceOnScreens(const SnapRect& window, std::span<const ScreenArea> screens) {
    const SnapPoint own{window.Left, window.Top};
    std::vector<SnapRect> wholes;
    for (const ScreenArea& area : screens)
        wholes.push_back(area.Whole);
    if (TitleStripShown(window, wholes))
        return own;
    // Stays the answer when there are no screens or none has a free part.
    SnapPoint best = own;
    auto bestDistance = std::numeric_limits<int64_t>::max();
    for (const ScreenArea& area : screens) {
        const SnapRect& screen = area.Free;
        if (Empty(screen))
            continue;
        const SnapPoint at{Clamp(window.Left, window.Width, screen.Left, screen.Width),
                           Clamp(window.Top, window.Height, screen.Top, screen.Height)};
        // Widened before subtracting, so that neither the difference nor its square overflows an
        // int.
        const int64_t dx = int64_t{at.X} - window.Left;
        const int64_t dy = int64_t{at.Y} - window.Top;
        const int64_t distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

} // namespace vorda
