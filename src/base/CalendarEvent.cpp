/*
 * Builds the text of a one-event calendar file from top to bottom. CalendarText sends each
 * property through one lambda that joins name and value and folds the result, so escaping and date
 * formatting must be done on the value before it gets there. The helpers keep no state; times are
 * written as given, with no zone conversion.
 */
#include "base/CalendarEvent.h"

#include <cmath>
#include <cstdio>

namespace vorda {

namespace {

constexpr size_t kLineOctets = 75;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

} // namespace

std::string CalendarUtcText(DateTime utc) {
    // Rounding to whole seconds before decoding lets the carry reach the date: 23:59:59.7 becomes
    // 00:00:00 of the next day, where dropping msec afterwards would leave 23:59:59.
    const DateTime whole(std::round(utc.Days() * 86400.0) / 86400.0);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(whole, year, month, day);
    DecodeTime(whole, hour, minute, second, msec);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", year, month, day, hour, minute, second);
    return text;
}

std::string CalendarEscapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
        case ';':
        case ',':
            escaped += '\\';
            escaped += c;
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                break; // the LF after it makes the break
            // A lone CR is a break of its own, so "a\rb" and "a\r\nb" both get one escape.
            escaped += "\\n";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            // Other control characters are not allowed in a TEXT value.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                escaped += c;
        }
    }
    return escaped;
}

std::string CalendarFoldedLine(std::string_view line) {
    std::string folded;
    size_t room = kLineOctets; // the first line has 75 octets; each further one a space and 74
    while (line.size() > room) {
        size_t cut = room;
        // line[cut] is the first octet of the next line, in range because line is longer than
        // room. If a two-byte character fills octets 74 and 75 (from 0), cut goes back from 75 to
        // 74 and the character moves down whole.
        while (cut > 0 && IsContinuationByte(line[cut]))
            --cut;
        folded.append(line.substr(0, cut));
        folded += "\r\n ";
        line.remove_prefix(cut);
        room = kLineOctets - 1;
    }
    folded.append(line);
    folded += "\r\n";
    return folded;
}

std::string CalendarText(const CalendarEvent& event) {
    std::string text;
    const auto add = [&text](std::string_view name, std::string_view value) {
        text += CalendarFoldedLine(std::string(name) + ":" + std::string(value));
    };
    add("BEGIN", "VCALENDAR");
    add("VERSION", "2.0");
    add("PRODID", "-//Vorda//Meeting planner//EN");
    add("CALSCALE", "GREGORIAN");
    add("METHOD", "PUBLISH");
    add("BEGIN", "VEVENT");
    add("UID", CalendarEscapedText(event.Uid));
    add("DTSTAMP", CalendarUtcText(event.Stamp));
    add("DTSTART", CalendarUtcText(event.Start));
    add("DTEND", CalendarUtcText(event.End));
    add("SUMMARY", CalendarEscapedText(event.Summary));
    // An empty description leaves the property out; an empty summary is still written.
    if (!event.Description.empty())
        add("DESCRIPTION", CalendarEscapedText(event.Description));
    add("END", "VEVENT");
    add("END", "VCALENDAR");
    return text;
}

} // namespace vorda
