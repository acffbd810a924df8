#pragma once

#include "net/HttpRequest.h"
#include "net/WebAddress.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// 301, 302, 303, 307 and 308: replies whose Location is followed.
bool IsRedirectStatus(int status);

inline constexpr int MaxRedirectsInRow = 5;

// The checked outcome of one redirect: the address to fetch next, or why not.
struct RedirectStep {
    std::optional<WebAddress> Target;
    std::string Refusal; // a status text; set when Target is empty
};

// What the exchange knows of the hosts of a chain of redirects.
struct RedirectScope {
    std::vector<std::string> ThisMachine; // the addresses of this machine's interfaces
    bool FromThisMachine = false;         // the redirect came from this machine (its peer was one of ours)
    bool OriginPublic = false;            // the chain's first host was a public one
};

// Counts redirects in a row and applies the rules for each: a Location is
// resolved against the address it came from; refused are one carrying control
// bytes, one from https to http, a sixth in a row, one from another host to
// an address of this machine (loopback, localhost, or any interface address,
// in any spelling), and, when the chain's first host was public, one to a
// private, link-local or unique-local address. A host name is checked by the
// address it connects to (ClientTarget).
class RedirectChain final {
public:
    RedirectStep Next(const WebAddress& from, std::string_view location, const RedirectScope& scope = {});
    // A reply that is not a redirect, a failure, or a fetch of another address.
    void Reset() { Followed = 0; }
    int Count() const { return Followed; }

private:
    int Followed = 0;
};

// The request to send to a redirect's target: the same request, except that a
// 303 turns any method but GET and HEAD into a GET without body, and a Cookie
// line goes only to the host the request went to.
HttpRequestDef RedirectedRequest(const HttpRequestDef& request, int status, const WebAddress& target);

// True when following the redirect would send the request's body (a sync form
// holds the service ID) to another host: such a redirect is refused.
bool RedirectResendsBodyElsewhere(const HttpRequestDef& request, int status, const WebAddress& target);

} // namespace vorda
