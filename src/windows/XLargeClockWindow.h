#pragma once
// The XLarge clock: city row, long date, time, offset, daylight-saving mark
// and alarm status.

#include "windows/ClockWindow.h"

namespace vorda {

class XLargeClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    explicit XLargeClockWindow(Prefs& settings);
};

} // namespace vorda
