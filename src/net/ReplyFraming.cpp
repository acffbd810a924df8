/*
 * Checks that a collected reply ended where its head said and rewrites it to its decoded form.
 * FinishReply undoes the chunks or else has CheckLength compare the body with the Content-Length;
 * only then does Decode undo a Content-Encoding, which needs the complete body. The steps share
 * one string, so offsets and views into it hold only until it is replaced.
 */
#include "net/ReplyFraming.h"

#include "base/Translatable.h"
#include "net/ContentCoding.h"
#include "net/HttpReply.h"
#include "net/NetworkTexts.h"

#include <optional>
#include <string_view>

namespace vorda {

namespace {

using Outcome = ReplyFramingDef::Outcome;

ReplyFramingDef Failure(Outcome outcome, std::string text) {
    return {outcome, std::move(text)};
}

// The head's Content-Length: nullopt when there is none; -1 when it is no
// decimal number or two of them differ.
std::optional<long long> ContentLength(const std::vector<HeaderLine>& lines) {
    std::optional<long long> length;
    for (const HeaderLine& line : lines) {
        if (!HeaderNameIs(line.Name, "content-length"))
            continue;
        long long value = 0;
        // Fifteen digits at most keep value far below the limit of long long, so it cannot
        // overflow.
        if (line.Value.empty() || line.Value.size() > 15)
            return -1;
        for (char c : line.Value) {
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        // Repeated lines are accepted when their values agree: 10 and 010 do, 10 and 12 give -1.
        if (length && *length != value)
            return -1;
        length = value;
    }
    return length;
}

// Replies that never carry a body, whatever their head says.
bool HasNoBody(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

ReplyFramingDef CheckLength(std::string& reply, size_t headEnd, const ReplyEnd& end) {
    const std::vector<HeaderLine> lines = HeaderLines(std::string_view(reply).substr(0, headEnd));
    const std::optional<long long> length = ContentLength(lines);
    const size_t received = reply.size() - headEnd;
    // Comes before the length check, since a 304 may state the length of a body it does not send.
    if (HasNoBody(ReplyStatus(reply)))
        return {};
    if (length) {
        if (*length < 0)
            return Failure(Outcome::Broken,
                           QT_TRANSLATE_NOOP("vorda::NetworkText", "Invalid Content-Length in the reply"));
        const auto expected = static_cast<size_t>(*length);
        // With 60 of 100 bytes the reply is incomplete; with 120 the last 20 are cut off below.
        if (received < expected)
            return Failure(Outcome::Incomplete,
                           FillIn(kReplyEndedAfter, {std::to_string(received), std::to_string(expected)}));
        reply.resize(headEnd + expected);
        return {};
    }
    if (end.Secure && !end.CloseNotice)
        return Failure(Outcome::Incomplete, FillIn(kReplyEndedWithoutCloseNotice, {std::to_string(received)}));
    return {};
}

ReplyFramingDef Decode(std::string& reply, const ReplyEnd& end) {
    // Found anew, since undoing the chunks may have changed the head.
    const size_t headEnd = ReplyHeadEnd(reply);
    const std::string_view head = std::string_view(reply).substr(0, headEnd);
    std::string coding;
    std::string kept;
    kept.reserve(head.size());
    size_t pos = 0;
    for (const HeaderLine& line : HeaderLines(head)) {
        // line.Line is a view into head, so the pointers give its offset. Text between header
        // lines is copied as it stands; pos moves past every line, dropped or not.
        const size_t at = static_cast<size_t>(line.Line.data() - head.data());
        kept.append(head.substr(pos, at - pos));
        pos = at + line.Line.size();
        if (HeaderNameIs(line.Name, "content-encoding"))
            coding = line.Value;
        else if (!HeaderNameIs(line.Name, "content-length"))
            kept.append(line.Line);
    }
    kept.append(head.substr(pos));
    const std::string_view body = std::string_view(reply).substr(headEnd);
    // With nothing to decode, reply stays as it is, Content-Length line included, and kept is
    // discarded.
    if (coding.empty() || body.empty() || HasNoBody(ReplyStatus(reply)))
        return {};
    std::string decoded;
    // The limit covers head and body: 1000 with 200 bytes kept leaves 800. The test keeps the
    // unsigned difference from wrapping round.
    const size_t room = end.Limit > kept.size() ? end.Limit - kept.size() : 0;
    switch (DecodeContent(coding, body, room, decoded)) {
    case ContentDecoding::Ok:
        break;
    case ContentDecoding::Unsupported:
        return Failure(Outcome::Broken, FillIn(kCompressionUnsupported, {coding}));
    case ContentDecoding::Broken:
        return Failure(Outcome::Broken, FillIn(kCompressionBroken, {coding}));
    case ContentDecoding::TooLarge:
        return Failure(Outcome::TooLarge, QT_TRANSLATE_NOOP("vorda::NetworkText", "Reply too large"));
    }
    kept.append(decoded);
    reply = std::move(kept);
    return {};
}

} // namespace

ReplyFramingDef FinishReply(std::string& reply, const ReplyEnd& end) {
    const size_t headEnd = ReplyHeadEnd(reply);
    if (headEnd == std::string::npos) {
        // Without a complete head there is no length to check. An empty reply passes as Whole.
        if (end.Secure && !end.CloseNotice && !reply.empty())
            return Failure(Outcome::Incomplete, FillIn(kReplyEndedWithoutCloseNotice, {std::to_string(reply.size())}));
        return {};
    }
    DechunkedReplyDef dechunked = DecodeChunkedReply(reply);
    if (dechunked.Broken)
        return Failure(Outcome::Broken, QT_TRANSLATE_NOOP("vorda::NetworkText", "Broken chunked reply"));
    // The last chunk marks the end here, so neither a Content-Length nor the close notice is
    // checked.
    if (dechunked.Chunked) {
        reply = std::move(dechunked.Reply);
    } else if (ReplyFramingDef checked = CheckLength(reply, headEnd, end); checked.Result != Outcome::Whole) {
        return checked;
    }
    return Decode(reply, end);
}

} // namespace vorda
