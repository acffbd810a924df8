#pragma once

// Reading the rate publisher's reply into a rate list. Pure text work: the
// same bytes give the same records in every locale.

#include "base/DateTime.h"

#include <optional>
#include <string_view>

namespace vorda {

class RateList;

// Skips the reply head, parses the document and reads the kind its root
// envelope names. True when a reading ran to its end (the caller then stamps
// the fetch); false when the document held neither kind, a reading stopped
// early (what it stored stays), or the document broke a parser rule (logged
// as "Disconnect Error: " + the parser's message).
bool ReadRateReply(std::string_view reply, RateList& rates);

// A decimal number written with "." (blanks around it and a leading sign
// allowed), that fits a 32-bit float; nothing else.
std::optional<float> ReadRateNumber(std::string_view text);
// "year-month-day" as a date; nothing when it is no valid day.
std::optional<DateTime> ReadRateDate(std::string_view text);

} // namespace vorda
