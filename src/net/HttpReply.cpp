#include "net/HttpReply.h"

#include "base/Translatable.h"
#include "net/Redirects.h"
#include "net/WebAddress.h"

#include <cctype>

namespace vorda {

namespace {

// The line starting at pos, line feed included (the last line may lack it).
std::string_view LineAt(std::string_view text, size_t pos) {
    // The line feed counts as part of the line, so a caller that advances by the line's size lands
    // on the next one: "a\nb" gives "a\n" at 0 and "b" at 2.
    const size_t lf = text.find('\n', pos);
    return text.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos + 1);
}

// Blanks and control characters.
bool IsTrimmed(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // trimmed as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && IsTrimmed(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsTrimmed(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Only name is folded, so lower must be given in lower case. Blanks are not trimmed: "Location "
// with a space before the colon does not match.
bool NameIs(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != lower[i])
            return false;
    return true;
}

// Walks the header lines from pos; calls onHeader(name, value) for each, and
// returns the body after the first line without ":" (empty when there is none).
template <typename OnHeader>
std::string_view WalkHead(std::string_view reply, size_t pos, OnHeader onHeader) {
    while (pos < reply.size()) {
        const std::string_view line = LineAt(reply, pos);
        pos += line.size();
        // Only the first colon splits, so a URL in the value stays whole. In "A: 1\r\n\r\nxyz" the
        // handler gets "A" and " 1\r\n", then the line "\r\n" has no colon and "xyz" is returned.
        // Values still carry their line end, so handlers must trim.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return reply.substr(pos);
        onHeader(line.substr(0, colon), line.substr(colon + 1));
    }
    return {};
}

// The second space-separated word read as a decimal number; 0 when there is none.
int StatusCode(std::string_view statusLine) {
    const size_t space = statusLine.find(' ');
    if (space == std::string_view::npos)
        return 0;
    int code = 0;
    for (size_t i = space + 1; i < statusLine.size() && std::isdigit(static_cast<unsigned char>(statusLine[i])); ++i) {
        code = code * 10 + (statusLine[i] - '0');
        // Stops long before int could overflow; a number above 99999 counts as none.
        if (code > 99999)
            return 0;
    }
    return code;
}

} // namespace

size_t ReplyHeadEnd(std::string_view reply) {
    for (size_t lf = reply.find('\n'); lf != std::string_view::npos; lf = reply.find('\n', lf + 1)) {
        size_t next = lf + 1;
        while (next < reply.size() && reply[next] == '\r')
            ++next;
        if (next < reply.size() && reply[next] == '\n')
            return next + 1;
    }
    return std::string_view::npos;
}

std::vector<HeaderLine> HeaderLines(std::string_view head) {
    std::vector<HeaderLine> lines;
    for (size_t pos = LineAt(head, 0).size(); pos < head.size();) {
        const std::string_view line = LineAt(head, pos);
        pos += line.size();
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            lines.push_back({line, line.substr(0, colon), Trimmed(line.substr(colon + 1))});
    }
    return lines;
}

bool HeaderNameIs(std::string_view name, std::string_view lower) {
    return NameIs(name, lower);
}

int ReplyStatus(std::string_view reply) {
    return StatusCode(LineAt(reply, 0));
}

std::string_view UntilNul(std::string_view reply) {
    // Without a NUL, find gives npos and substr returns the whole text.
    return reply.substr(0, reply.find('\0'));
}

std::string CharsetOfContentType(std::string_view value) {
    for (std::size_t semicolon = value.find(';'); semicolon != std::string_view::npos;
         semicolon = value.find(';', semicolon + 1)) {
        const std::string_view parameter = value.substr(semicolon + 1, value.find(';', semicolon + 1) - semicolon - 1);
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || !NameIs(Trimmed(parameter.substr(0, equals)), "charset"))
            continue;
        std::string charset = Trimmed(parameter.substr(equals + 1));
        if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"')
            charset = Trimmed(std::string_view(charset).substr(1, charset.size() - 2));
        return charset;
    }
    return {};
}

FeedReplyDef ReadFeedReply(std::string_view whole) {
    const std::string_view reply = UntilNul(whole);
    FeedReplyDef result;
    if (reply.empty()) {
        result.ErrorText = QT_TRANSLATE_NOOP("vorda::NetworkText", "Empty reply");
        return result;
    }
    const std::string_view statusLine = LineAt(reply, 0);
    result.Status = StatusCode(statusLine);
    result.Body = WalkHead(reply, statusLine.size(), [&](std::string_view name, std::string_view value) {
        if (NameIs(name, "content-type"))
            result.Charset = CharsetOfContentType(value);
        else if (NameIs(name, "location"))
            result.Location = Trimmed(value);
        else if (NameIs(name, "set-cookie")) {
            // A value with control bytes is not kept.
            std::string cookie = Trimmed(value);
            if (!HasControlBytes(cookie))
                result.Cookie = std::move(cookie);
        }
    });
    // A head that ended on its line feed is followed by the whole body.
    const std::size_t bodyStart = result.Body.data() ? static_cast<std::size_t>(result.Body.data() - reply.data()) : 0;
    if (bodyStart > 0 && reply[bodyStart - 1] == '\n')
        result.Body = whole.substr(bodyStart);
    if (result.Status == 200) {
        result.Result = FeedReplyDef::Outcome::Ok;
    } else if (IsRedirectStatus(result.Status)) {
        result.Result = FeedReplyDef::Outcome::Redirect;
        if (!result.Location)
            result.Location = std::string();
    } else {
        std::string_view reason = statusLine.size() > 9 ? statusLine.substr(9) : std::string_view();
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
            reason.remove_suffix(1);
        result.ErrorText =
            reason.empty() ? QT_TRANSLATE_NOOP("vorda::NetworkText", "Invalid reply") : std::string(reason);
    }
    return result;
}

std::string_view RatesReplyBody(std::string_view reply) {
    reply = UntilNul(reply);
    return WalkHead(reply, LineAt(reply, 0).size(), [](std::string_view, std::string_view) {});
}

std::string_view BlankLineReplyBody(std::string_view reply) {
    const size_t end = ReplyHeadEnd(reply);
    return end == std::string_view::npos ? std::string_view() : reply.substr(end);
}

namespace {

bool IsChunkedLine(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || !NameIs(line.substr(0, colon), "transfer-encoding"))
        return false;
    std::string value = Trimmed(line.substr(colon + 1));
    for (char& c : value)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Tests the end of the value, so "gzip, chunked" counts as well; only the chunk framing is
    // removed then, and the body stays compressed.
    return value.ends_with("chunked");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// What may follow the hex digits of a chunk size: blanks, then an extension
// after ";" or the line's end ("0x10" is no size).
bool IsChunkSizeEnd(std::string_view rest) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    return rest.empty() || rest == "\r" || rest.front() == ';';
}

// Decodes chunks from body into out; false when the framing is bad or cut short.
bool DecodeChunks(std::string_view body, std::string& out) {
    size_t pos = 0;
    for (;;) {
        const size_t lf = body.find('\n', pos);
        if (lf == std::string_view::npos)
            return false;
        const std::string_view sizeLine = body.substr(pos, lf - pos);
        size_t size = 0;
        size_t digits = 0;
        for (; digits < sizeLine.size(); ++digits) {
            const int d = HexDigit(sizeLine[digits]);
            if (d < 0)
                break;
            if (digits >= 15)
                return false;
            size = size * 16 + static_cast<size_t>(d);
        }
        if (digits == 0 || !IsChunkSizeEnd(sizeLine.substr(digits)))
            return false;
        pos = lf + 1;
        if (size == 0)
            return true; // trailers, if any, are not needed
        if (body.size() - pos < size)
            return false;
        out.append(body.substr(pos, size));
        pos += size;
        if (body.substr(pos, 2) == "\r\n")
            pos += 2;
        else if (body.substr(pos, 1) == "\n")
            pos += 1;
        else
            return false;
    }
}

} // namespace

DechunkedReplyDef DecodeChunkedReply(std::string_view reply) {
    DechunkedReplyDef result;
    const size_t headEnd = ReplyHeadEnd(reply);
    if (headEnd == std::string_view::npos)
        return result;
    const std::string_view head = reply.substr(0, headEnd);
    std::string kept;
    kept.reserve(head.size());
    for (size_t pos = 0; pos < head.size();) {
        const std::string_view line = LineAt(head, pos);
        pos += line.size();
        if (pos > line.size() && IsChunkedLine(line))
            result.Chunked = true;
        else
            kept += line;
    }
    if (!result.Chunked)
        return result;
    result.Reply = std::move(kept);
    result.Reply.reserve(reply.size());
    result.Broken = !DecodeChunks(reply.substr(headEnd), result.Reply);
    return result;
}

} // namespace vorda
