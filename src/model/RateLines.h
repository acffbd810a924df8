#pragma once

// Where the stored exchange rates ("FXCCY" lines) live while the program runs.

#include "model/Prefs.h"

#include <vector>

namespace vorda {

class RateLines {
public:
    virtual ~RateLines() = default;
    // Adds the pair's rate or replaces the one kept.
    virtual void KeepRate(const RateLine& line) = 0;
    virtual std::vector<RateLine> Lines() const = 0;

protected:
    RateLines() = default;
    RateLines(const RateLines&) = default;
    RateLines& operator=(const RateLines&) = default;
};

} // namespace vorda
