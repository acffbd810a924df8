/*
 * Builds the 346 by 182 clock by handing its picture and measures to BuildBig.
 */
#include "windows/XLargeClockWindow.h"

namespace vorda {

XLargeClockWindow::XLargeClockWindow(Prefs& settings)
    : ClockWindow(settings, QSize(346, 182)) {
    setObjectName(QStringLiteral("XLargeClockWindow"));
    // The full-width boxes leave one row free between them: they span 0 to 39, 40 to 87, 88 to 159
    // and 160 to 182.
    BuildBig({"skin-xlarge.png",
              {0, 88, 346, 71},
              {61, 92, 238, 64},
              {59, 89, 238, 64},
              {2, 90, 42, 24},
              {295, 90, 46, 24},
              {0, 40, 346, 47},
              {0, 0, 346, 39},
              {0, 160, 346, 22},
              53,
              21,
              23,
              35,
              21});
}

} // namespace vorda
