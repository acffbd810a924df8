/*
 * Checks where PlaceOnScreens puts a window for various sets of screens. A window stays put while
 * enough of its top strip is on the screens, even if its body hangs off; otherwise it moves to a
 * nearby screen, inside the area windows may use. The table gives the exact corners, and the loop
 * then confirms with TitleStripShown that the strip is visible at the result.
 */
#include "windows/ScreenFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorda {
namespace {

struct FitCase {
    const char* Name;
    SnapRect Window;
    std::vector<ScreenArea> Screens;
    SnapPoint Expected;
};

// The first rectangle is the whole screen and the second the area open to windows; they differ
// only in kPanel.
const ScreenArea kLeft{{0, 0, 1280, 800}, {0, 0, 1280, 800}};
const ScreenArea kRight{{1280, 0, 1024, 768}, {1280, 0, 1024, 768}}; // smaller, beside Left
const ScreenArea kApart{{1300, 0, 1024, 768}, {1300, 0, 1024, 768}}; // beside Left with a 20 px gap
const ScreenArea kPanel{{0, 0, 1280, 800}, {0, 0, 1280, 775}};       // a task bar along the bottom

// A window brought in is held inside the usable area: on kLeft x is at most 1280 - 172 = 1108 and
// y at most 800 - 90 = 710, while kPanel allows y up to 775 - 90 = 685. If the window is larger
// than the screen, its top left corner wins. Strip widths add up over screens: at x 1200, 80 px on
// kLeft and 92 on kRight are enough, but two mirrored screens give just 80.
const FitCase FitCases[] = {
    {"wholly on the one screen stays", {400, 300, 172, 90}, {kLeft}, {400, 300}},
    {"across two side-by-side screens stays", {1200, 100, 172, 90}, {kLeft, kRight}, {1200, 100}},
    {"body below the bottom, strip shown, stays", {400, 780, 172, 90}, {kLeft}, {400, 780}},
    {"strip cut by the bottom edge comes up", {400, 790, 172, 90}, {kLeft}, {400, 710}},
    {"strip above the top edge comes down", {400, -5, 172, 90}, {kLeft}, {400, 0}},
    {"17 px showing at the right edge comes in", {1263, 300, 172, 90}, {kLeft}, {1108, 300}},
    {"on a removed second screen: nearest edge of the first", {1500, 300, 172, 90}, {kLeft}, {1108, 300}},
    {"on the smaller screen below its bottom: up on that screen", {1300, 760, 172, 90}, {kLeft, kRight}, {1300, 678}},
    {"strip over the gap between screens", {1200, 100, 172, 90}, {kLeft, kApart}, {1108, 100}},
    {"far off to the top left", {-3000, -2000, 172, 90}, {kRight, kLeft}, {0, 0}},
    {"larger than the screen keeps its corner", {-50, -50, 2000, 1000}, {kLeft}, {0, 0}},
    {"two mirrored screens count once", {1200, 100, 172, 90}, {kLeft, kLeft}, {1108, 100}},
    {"no screens: left where it is", {5000, 5000, 172, 90}, {}, {5000, 5000}},
    {"empty screens are skipped", {5000, 300, 172, 90}, {{{0, 0, 0, 0}, {0, 0, 0, 0}}, kLeft}, {1108, 300}},
    {"strip under a task bar stays", {400, 760, 172, 90}, {kPanel}, {400, 760}},
    {"brought in lands above the task bar", {400, 2000, 172, 90}, {kPanel}, {400, 685}},
};

TEST(ScreenFitTest, WindowLandsWhereItsTopStripIsOnAScreen) {
    for (const FitCase& c : FitCases) {
        SCOPED_TRACE(c.Name);
        const SnapPoint at = PlaceOnScreens(c.Window, c.Screens);
        EXPECT_EQ(at, c.Expected) << at.X << "," << at.Y;
        // Wherever a window that fits lands, its strip is then on a screen.
        if (!c.Screens.empty() && c.Window.Width <= kRight.Whole.Width) {
            // The strip is tested against whole screens, so one under a task bar counts as shown.
            // The 2000 px wide window is left out because it fits on no screen here.
            std::vector<SnapRect> wholes;
            for (const ScreenArea& screen : c.Screens)
                wholes.push_back(screen.Whole);
            EXPECT_TRUE(TitleStripShown({at.X, at.Y, c.Window.Width, c.Window.Height}, wholes));
        }
    }
}

TEST(ScreenFitTest, LowWindowNeedsOnlyItsOwnHeightShown) {
    // A 12 px high window with all of it on the screen, 8 px above the bottom edge.
    EXPECT_TRUE(TitleStripShown({100, 788, 50, 12}, std::vector<SnapRect>{kLeft.Whole}));
    // 789 + 12 = 801 is one row past the bottom at 800, while 788 + 12 just fits.
    EXPECT_FALSE(TitleStripShown({100, 789, 50, 12}, std::vector<SnapRect>{kLeft.Whole}));
}

} // namespace
} // namespace vorda
