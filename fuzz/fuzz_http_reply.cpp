// Reply splitting and the address and proxy-text parsers read what a server
// or the user sent: none may crash, and every body lies inside its reply.
#include "net/Endpoints.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "net/Proxy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckInside(std::string_view part, std::string_view whole) {
    if (!part.empty() && (part.data() < whole.data() || part.data() + part.size() > whole.data() + whole.size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FeedReplyDef feed = ReadFeedReply(text);
    CheckInside(feed.Body, text);
    if (feed.Result == FeedReplyDef::Outcome::Failed && feed.ErrorText.empty())
        std::abort();
    CheckInside(RatesReplyBody(text), text);
    CheckInside(BlankLineReplyBody(text), text);
    if (const auto server = ParseProxyServer(text); server && (server->Host.empty() || server->Port > 65535))
        std::abort();
    const HostPort hostPort = SplitHostPort(text, 80);
    if (hostPort.Port < 1 || hostPort.Port > 65535)
        std::abort();
    const FeedAddress address = SplitFeedAddress(text);
    if (!address.Path.empty() && address.Path.front() != '/')
        std::abort();
    return 0;
}
