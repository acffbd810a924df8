/*
 * Turns a daytime server's line into a status text and a UTC moment. DaytimeReplyComplete tells
 * when enough bytes have arrived; ReadDaytimeReply then scans seven numbers from them, and a
 * missing number or an impossible date gives "Error" with no moment.
 */
#include "timesvc/DaytimeReply.h"

#include "timesvc/NumberScan.h"

#include <cstdio>

namespace vorda {

namespace {

constexpr size_t kReplyBytes = 128;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool DaytimeReplyComplete(std::string_view received) {
    if (received.size() >= kReplyBytes)
        return true; // all that is read of it is there
    // Leading blanks are passed over so that the line feed opening "\n55918 ..." does not count as
    // the line's end.
    size_t text = 0;
    while (text < received.size() && IsBlank(received[text]))
        ++text;
    return received.find('\n', text) != std::string_view::npos;
}

DaytimeResult ReadDaytimeReply(std::string_view reply) {
    const std::string_view head = reply.substr(0, kReplyBytes);
    int n[7];
    // The dashes are matched as plain characters, so "11-12-23" gives 11, 12 and 23, not negative
    // numbers. n[0], the day number, is read only to get past it.
    if (ScanNumbers(head, "%d %d-%d-%d %d:%d:%d", n, 7) < 7)
        return {kDaytimeError, std::nullopt};
    const int year = n[1], month = n[2], day = n[3], hour = n[4], minute = n[5], second = n[6];
    DaytimeResult result;
    try {
        if (year < 0 || year > 99)
            throw ConvertError(kInvalidDateEncode);
        result.Utc = EncodeDate(2000 + year, month, day) + EncodeTime(hour, minute, second, 0);
    } catch (const ConvertError&) {
        return {kDaytimeError, std::nullopt};
    }
    char text[96];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%d:%d GMT", day, month, year, hour, minute, second);
    result.Status = text;
    return result;
}

} // namespace vorda
