#pragma once

// What a rate tile shows for a pair: worked out in 32-bit floats, written
// with "." in every locale.

#include "rates/RateList.h"

#include <string>
#include <string_view>

namespace vorda {

struct RateTexts {
    std::string Rate = "N/A"; // units of the second currency per unit of the first, "%.4f"
    std::string Date;         // the earlier of the two rates' days: "3 Mar"
    std::string Change;       // rate minus strike price, "%.4f"; empty without a strike price
    bool Rising = false;      // the change is 0 or more (shown blue, else red)
};

// "N/A" and nothing else unless both currencies are stored against the list's base.
RateTexts RateTextsFor(const RateList& rates, std::string_view first, std::string_view second, float strike);

// value rounded to four decimals, "-0.3846".
std::string FourDecimals(float value);

} // namespace vorda
