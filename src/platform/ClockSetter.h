#pragma once

#include "timezone/DateTime.h"

// Setting the computer's clock, as the time synchronisation needs it. The
// program builds the real one (SystemClockSetter); tests use a double and
// never change the machine's clock.
class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // Sets the clock to this UTC moment. A refusal (no permission, the user
    // declined) is silent.
    virtual void SetUtc(TDateTime utc) = 0;
};
