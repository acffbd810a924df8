#pragma once

// A clock for tests: local time, bias and the epoch reading are set by hand;
// an error text makes BiasMinutes fail like an unreadable offset.

#include "platform/SystemClock.h"

#include <stdexcept>
#include <string>

namespace vorda {

class FakeSystemClock final : public SystemClock {
public:
    DateTime Local;
    int Bias = 0;
    std::string BiasError;
    std::int64_t Epoch = 0;
    std::int64_t Steady = 0;
    int LocalReads = 0;

    DateTime LocalNow() override {
        ++LocalReads;
        return Local;
    }
    int BiasMinutes() override {
        if (!BiasError.empty())
            throw std::runtime_error(BiasError);
        return Bias;
    }
    std::int64_t EpochMilliseconds() override { return Epoch; }
    std::int64_t SteadyMilliseconds() override { return Steady; }
};

} // namespace vorda
