/*
 * Builds the 694 by 362 clock by handing its picture and measures to BuildBig.
 */
#include "windows/XXLargeClockWindow.h"

namespace vorda {

XXLargeClockWindow::XXLargeClockWindow(Prefs& settings)
    : ClockWindow(settings, QSize(694, 362)) {
    setObjectName(QStringLiteral("XXLargeClockWindow"));
    // The lowest box starts at -1 and is 695 wide, so it ends at the window's right edge, 694.
    BuildBig({"skin-xxlarge.png",
              {0, 176, 694, 165},
              {104, 198, 485, 133},
              {88, 193, 520, 139},
              {2, 186, 80, 46},
              {605, 186, 88, 46},
              {0, 78, 694, 96},
              {0, 0, 694, 76},
              {-1, 342, 695, 20},
              120,
              40,
              49,
              35,
              21});
}

} // namespace vorda
