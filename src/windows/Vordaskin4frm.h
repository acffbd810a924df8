#pragma once
// The XLarge clock: city row, long date, time, offset, daylight-saving mark
// and alarm status.

#include "windows/ClockSkin.h"

class TVordaSkin4 final : public TClockSkin {
    Q_OBJECT
public:
    TVordaSkin4();
};
