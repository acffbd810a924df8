// Reply splitting, chunked and content decoding, the address, Location and
// proxy-text parsers read what a server or the user sent: none may crash, every
// body lies inside its reply, a finished reply stays within its limit, an
// address that is accepted can go into a request line as it is, and a redirect
// taken from a public host leads neither to this machine nor to a private one.
#include "base/AddressKinds.h"
#include "base/CertificateNames.h"
#include "net/Endpoints.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "net/Proxy.h"
#include "net/Redirects.h"
#include "net/ReplyFraming.h"
#include "net/WebAddress.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace vorda {

namespace {

void CheckInside(std::string_view part, std::string_view whole) {
    if (!part.empty() && (part.data() < whole.data() || part.data() + part.size() > whole.data() + whole.size()))
        std::abort();
}

void CheckSendable(const WebAddress& address) {
    if (!address.Valid())
        return;
    if (address.Host.empty() || address.Port < 1 || address.Port > 65535 || HasControlBytes(address.Host) ||
        HasControlBytes(address.Target) || address.Target.find(' ') != std::string::npos ||
        (!address.Target.empty() && address.Target.front() != '/'))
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
    CheckSendable(ParseWebAddress(text));
    const WebAddress base = ParseWebAddress("https://feeds.example.org/a/b/c.xml?q=1");
    CheckSendable(ResolveLocation(base, text));
    RedirectChain chain;
    if (const RedirectStep step = chain.Next(base, text); step.Target) {
        CheckSendable(*step.Target);
        if (!step.Target->Secure() || IsLoopbackHost(step.Target->Host))
            std::abort();
    }
    const std::vector<std::string> ours = {"192.0.2.2", "fd00::2"};
    RedirectChain scoped;
    if (const RedirectStep step = scoped.Next(base, text, {ours, false, true}); step.Target) {
        const AddressKind kind = ClassifyAddress(step.Target->Host, ours);
        if (kind == AddressKind::ThisMachine || kind == AddressKind::Private)
            std::abort();
    }
    CertificateNamesHost(text, {"*.example.org", std::string(text)}, {std::string(text)});
    constexpr size_t limit = 1 << 20;
    for (const bool closeNotice : {false, true}) {
        std::string reply(text);
        if (FinishReply(reply, {true, closeNotice, limit}).Result == ReplyFramingDef::Outcome::Whole &&
            reply.size() > std::max(limit, text.size()))
            std::abort();
    }
    const DechunkedReplyDef dechunked = DecodeChunkedReply(text);
    if (dechunked.Chunked && !dechunked.Broken && dechunked.Reply.size() > text.size())
        std::abort();
    return 0;
}

} // namespace vorda
