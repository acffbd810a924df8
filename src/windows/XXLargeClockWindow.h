#pragma once
// The XXLarge clock: the XLarge layout at twice the size.

#include "windows/ClockWindow.h"

namespace vorda {

class XXLargeClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    explicit XXLargeClockWindow(Prefs& settings);
};

} // namespace vorda
