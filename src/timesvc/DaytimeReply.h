#pragma once

// The reply of a daytime server (TCP port 13) in the national time service's
// format, e.g. "\n55918 11-12-23 14:05:09 00 0 0 50.0 UTC(NIST) *\n": the
// day number, the two-digit year, month, day and the UTC time; the rest of the
// line is not used and no network delay is applied.

#include "base/DateTime.h"
#include "base/Translatable.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorda {

inline constexpr int kDaytimePort = 13;
inline constexpr const char* kDaytimeError = QT_TRANSLATE_NOOP("vorda::DaytimeReply", "Error");

// The server sends its line and closes. A reply may arrive in pieces: it is
// complete once its line has ended (a line feed after some text), or when the
// server has closed the connection; or once the 128 bytes that are read of it are there.
bool DaytimeReplyComplete(std::string_view received);

struct DaytimeResult {
    std::string Status;          // "23/12/11 14:5:9 GMT", or "Error"
    std::optional<DateTime> Utc; // the moment to set the clock to; none after "Error"
};

// Reads the first 128 bytes of a complete reply.
DaytimeResult ReadDaytimeReply(std::string_view reply);

} // namespace vorda
