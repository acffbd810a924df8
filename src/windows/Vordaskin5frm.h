#pragma once
// The XXLarge clock: the XLarge layout at twice the size.

#include "windows/ClockSkin.h"

class TVordaSkin5 final : public TClockSkin {
    Q_OBJECT
public:
    TVordaSkin5();
};
