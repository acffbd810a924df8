#pragma once

// One event as an iCalendar file (RFC 5545) that calendar programs import:
// times in UTC, lines ended by CRLF and folded at 75 octets, texts escaped.

#include "base/DateTime.h"

#include <string>
#include <string_view>

namespace vorda {

struct CalendarEvent {
    std::string Uid;         // unique, e.g. a random UUID with the program's domain
    DateTime Stamp;          // UTC: when the file was made
    DateTime Start;          // UTC
    DateTime End;            // UTC
    std::string Summary;     // UTF-8
    std::string Description; // UTF-8; line breaks are kept
};

// "20270105T090000Z": the moment at its whole second.
std::string CalendarUtcText(DateTime utc);

// A TEXT value: backslash, semicolon, comma escaped; a line break becomes "\n" (a CR before it goes).
std::string CalendarEscapedText(std::string_view text);

// A content line folded so no line is longer than 75 octets, ending in CRLF: the rest
// continues on lines that begin with a space. UTF-8 characters stay whole.
std::string CalendarFoldedLine(std::string_view line);

// VCALENDAR with one VEVENT.
std::string CalendarText(const CalendarEvent& event);

} // namespace vorda
