#pragma once
// The XXLarge clock: the XLarge layout at twice the size.

#include "windows/ClockWindow.h"

class XXLargeClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    XXLargeClockWindow();
};
