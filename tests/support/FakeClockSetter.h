#pragma once

// The clock setter of the tests: records each moment and answers as told. It
// never touches the machine's clock.

#include "platform/ClockSetter.h"

#include <vector>

namespace vorda {

class FakeClockSetter final : public ClockSetter {
public:
    bool Refuse = false;
    std::vector<DateTime> Moments;

    void SetUtc(DateTime utc, Done done) override {
        Moments.push_back(utc);
        if (done)
            done(!Refuse);
    }
};

} // namespace vorda
