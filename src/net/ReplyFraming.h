#pragma once

#include <string>

namespace vorda {

// Whether a collected reply is whole, and the reply as the clients read it.
// The server ends every reply by closing the connection; the reply is whole
// only when that close ends it where its head said it would:
//   - with "Transfer-Encoding: chunked", at the last chunk (the chunks are
//     decoded and that header line is dropped);
//   - else with a Content-Length, when that many body bytes arrived (bytes
//     after them are dropped);
//   - else over TLS only when the server sent its close notice, since a
//     connection cut by anyone on the path looks the same otherwise.
// A body sent with a Content-Encoding is then decoded (ContentCoding.h) and
// the Content-Encoding and Content-Length lines are dropped. A reply whose
// head never ends is left to the client's own rule.
struct ReplyEnd {
    bool Secure = false;      // the reply came over TLS
    bool CloseNotice = false; // the TLS peer sent its close notice before closing
    size_t Limit = 0;         // the largest decoded reply accepted
};

struct ReplyFramingDef {
    enum class Outcome { Whole, Incomplete, Broken, TooLarge };
    Outcome Result = Outcome::Whole;
    std::string Error; // a status text; empty when Whole
};

// Checks reply and rewrites it in place to the decoded reply.
ReplyFramingDef FinishReply(std::string& reply, const ReplyEnd& end);

} // namespace vorda
