#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// Splitting a collected reply into head and body. Each client has its own
// rule; a "line" runs up to and including a line feed.

// Where the blank line that ends the head ends (line feeds with only carriage
// returns between them), or npos.
size_t ReplyHeadEnd(std::string_view reply);

// The lines after the status line that hold ":" (the line with its line feed,
// the name, and the value trimmed of blanks and control characters).
struct HeaderLine {
    std::string_view Line, Name;
    std::string Value;
};
std::vector<HeaderLine> HeaderLines(std::string_view head);
// Compares a header name with a lower-case one, ignoring case.
bool HeaderNameIs(std::string_view name, std::string_view lower);
// The status line's code, 0 when it carries no number.
int ReplyStatus(std::string_view reply);

// The text clients (feed, rates, sync) read their reply as NUL-terminated text.
std::string_view UntilNul(std::string_view reply);

// What the feed reads from its reply head.
struct FeedReplyDef {
    enum class Outcome { Ok, Redirect, Failed };
    Outcome Result = Outcome::Failed;
    int Status = 0;                      // 0 when the status line carries no number
    std::string ErrorText;               // for Failed: the status line from its tenth character, or why
    std::optional<std::string> Location; // trimmed value of the last Location header
    std::optional<std::string> Cookie;   // trimmed value of the last Set-Cookie header
    std::string Charset;                 // charset parameter of the last Content-Type header, unquoted
    std::string_view Body;               // after the first head line without ":", NUL bytes included
};
// 200 is Ok, 301, 302, 303, 307 and 308 a redirect to Location (empty when
// missing; the exchange resolves and checks it), anything else, an empty reply
// or a status without a number Failed. Body points into reply; the head is read
// up to a NUL, the body goes on past one (a UTF-16 feed is full of them). A Set-Cookie
// value with a control byte inside is refused, so a server cannot add header
// lines to the next request.
FeedReplyDef ReadFeedReply(std::string_view reply);

// The charset parameter of a Content-Type value, without quotes ("" when none).
std::string CharsetOfContentType(std::string_view value);

// Rates: the status line is skipped unread; the head ends at the first line
// without ":".
std::string_view RatesReplyBody(std::string_view reply);

// Sync and update check: the head ends at the first two line feeds with only
// carriage returns between them. Empty when the head never ends. Does not stop
// at NUL (the update check reads bytes).
std::string_view BlankLineReplyBody(std::string_view reply);

// A reply sent with "Transfer-Encoding: chunked" (servers do so even to
// HTTP/1.0 requests): the head without that line, then the decoded body.
struct DechunkedReplyDef {
    bool Chunked = false; // false: the reply is used as it came
    bool Broken = false;  // chunked, but the framing is bad or cut short
    std::string Reply;
};
DechunkedReplyDef DecodeChunkedReply(std::string_view reply);

} // namespace vorda
