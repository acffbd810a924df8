/*
 * Checks two snapping functions against tables on a 1000 x 800 desktop. SnapMove adds a movement
 * to one window's position and returns the corner after snapping to the desktop edges and to other
 * windows. GroupStep does the same for the common bounds of several windows, with desktop edges
 * only; it returns the step to take and updates the bounds to match. An edge snaps when it is less
 * than 10 pixels away, on either side.
 */
#include "windows/Snap.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorda {
namespace {

constexpr int DesktopW = 1000;
constexpr int DesktopH = 800;

struct SnapCase {
    const char* Name;
    SnapRect Window;
    // The movement is added to Window first, and snapping looks at the sum: (0, 600) moved by
    // (405, -295) is judged at (405, 305).
    int Dx;
    int Dy;
    std::vector<SnapRect> Others;
    SnapPoint Expected;
};

// O is the usual neighbour: 100 x 50 at (300, 300), right 400, bottom 350.
const SnapRect O{300, 300, 100, 50};

// Rows on either side of the limit: 19 - 10 = 9 snaps to 0, 19 - 9 = 10 stays. When two edges are
// in range the later rule wins: a window 992 wide at x 4 ends at 996, so it snaps right to 1000 -
// 992 = 8, not left to 0. Tops or bottoms align with a neighbour only after a sideways snap, and a
// snap to the desktop edge counts as one.
const SnapCase SnapCases[] = {
    {"no movement in the open stays", {500, 500, 100, 50}, 0, 0, {}, {500, 500}},
    {"left edge 9 from desktop snaps to 0", {19, 200, 100, 50}, -10, 0, {}, {0, 200}},
    {"left edge 10 from desktop stays", {19, 200, 100, 50}, -9, 0, {}, {10, 200}},
    {"left edge 9 past desktop snaps to 0", {0, 200, 100, 50}, -9, 0, {}, {0, 200}},
    {"right edge 9 from desktop snaps", {880, 200, 100, 50}, 11, 0, {}, {900, 200}},
    {"right edge 10 from desktop stays", {880, 200, 100, 50}, 10, 0, {}, {890, 200}},
    {"right edge wins over left edge", {4, 200, 992, 50}, 0, 0, {}, {8, 200}},
    {"top edge snaps to 0", {200, 9, 100, 50}, 0, 0, {}, {200, 0}},
    {"bottom edge snaps, winning over top", {200, 4, 100, 792}, 0, 0, {}, {200, 8}},
    {"bottom edge 10 away stays", {200, 740, 100, 50}, 0, 0, {}, {200, 740}},
    {"right of O with tops aligned", {405, 305, 100, 50}, 0, 0, {O}, {400, 300}},
    {"left of O with bottoms aligned", {195, 304, 100, 50}, 0, 0, {O}, {200, 300}},
    {"below O with left edges aligned", {305, 355, 100, 50}, 0, 0, {O}, {300, 350}},
    {"above O with right edges aligned", {306, 247, 100, 50}, 0, 0, {O}, {300, 250}},
    {"side by side without alignment keeps top", {405, 320, 100, 50}, 0, 0, {O}, {400, 320}},
    {"touching vertical spans still snap sideways", {405, 350, 100, 50}, 0, 0, {O}, {400, 350}},
    {"vertical spans apart: no side snap", {405, 351, 100, 50}, 0, 0, {O}, {405, 351}},
    {"no side snap: tops are not aligned", {450, 303, 100, 50}, 0, 0, {O}, {450, 303}},
    {"desktop edge snap enables top alignment", {5, 304, 100, 50}, 0, 0, {{150, 300, 100, 50}}, {0, 300}},
    {"later window overrides earlier", {402, 300, 100, 50}, 0, 0, {O, {304, 300, 100, 50}}, {404, 300}},
    {"later rule overrides earlier in one window", {395, 300, 5, 50}, 0, 0, {{300, 300, 100, 50}}, {395, 300}},
    {"movement applies to the proposal", {0, 600, 100, 50}, 405, -295, {O}, {400, 300}},
};

TEST(SnapMoveTest, RulesTable) {
    for (const SnapCase& c : SnapCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SnapMove(c.Window, c.Dx, c.Dy, DesktopW, DesktopH, c.Others), c.Expected);
    }
}

// Step is what GroupStep returns; After is the state it leaves in the bounds passed to it.
struct GroupCase {
    const char* Name;
    GroupBounds Bounds;
    int Dx;
    int Dy;
    SnapPoint Step;
    GroupBounds After;
};

// Bounds are four edges, not a corner and a size. Moving left 100 by -95 gives 5, which snaps to
// 0, so the step becomes -100. With edges at 3 and 998 both could snap, and the right one wins
// with a step of 2.
const GroupCase GroupCases[] = {
    {"free move", {100, 100, 500, 400}, 10, 20, {10, 20}, {110, 120, 510, 420}},
    {"left edge snaps to 0", {100, 100, 500, 400}, -95, 0, {-100, 0}, {0, 100, 400, 400}},
    {"left edge 10 away stays", {100, 100, 500, 400}, -90, 0, {-90, 0}, {10, 100, 410, 400}},
    {"right edge wins over left edge", {3, 100, 998, 400}, 0, 0, {2, 0}, {5, 100, 1000, 400}},
    {"top edge snaps to 0", {100, 100, 500, 400}, 0, -91, {0, -100}, {100, 0, 500, 300}},
    {"bottom edge snaps", {100, 100, 500, 400}, 0, 395, {0, 400}, {100, 500, 500, 800}},
};

TEST(GroupStepTest, RulesTable) {
    for (const GroupCase& c : GroupCases) {
        SCOPED_TRACE(c.Name);
        // A copy, because GroupStep changes its argument and the table is const.
        GroupBounds b = c.Bounds;
        EXPECT_EQ(GroupStep(b, c.Dx, c.Dy, DesktopW, DesktopH), c.Step);
        EXPECT_EQ(b.Left, c.After.Left);
        EXPECT_EQ(b.Top, c.After.Top);
        EXPECT_EQ(b.Right, c.After.Right);
        EXPECT_EQ(b.Bottom, c.After.Bottom);
    }
}

// Fresh bounds must add no edges of their own: a start at zero would keep Left and Top at 0
// instead of 20 and 60.
TEST(GroupStepTest, BoundsWidenOverEveryWindow) {
    GroupBounds b;
    b.Widen({50, 60, 10, 10});
    // Widen takes a position and a size, so this window reaches right to 20 + 100 = 120 and down
    // to 100 + 5 = 105.
    b.Widen({20, 100, 100, 5});
    EXPECT_EQ(b.Left, 20);
    EXPECT_EQ(b.Top, 60);
    EXPECT_EQ(b.Right, 120);
    EXPECT_EQ(b.Bottom, 105);
}

} // namespace
} // namespace vorda
