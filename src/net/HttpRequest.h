#pragma once

#include "net/Proxy.h"

#include <string>
#include <string_view>

// One HTTP/1.0 request, in both of its forms: direct (origin target and a
// Host line) and through a proxy (absolute target, optional Basic credentials).
struct HttpRequestDef {
    std::string Method;
    std::string Host;           // Host line of the direct form
    std::string OriginTarget;   // path and query, direct form
    std::string AbsoluteTarget; // full address, proxy form
    std::string ExtraHeaders;   // complete header lines, each ending in CR LF
    std::string Body;
};

// The request as written on the wire. The credentials are used only through a
// proxy and only when the user name is not empty.
std::string BuildRequest(const HttpRequestDef& request, bool viaProxy, const ProxyLogin& login,
                         std::string_view userAgent);

// A feed address as the feed fetches it: a leading "http://" (any case) is
// dropped; the host runs to the first "/", the path is the rest with that "/".
struct FeedAddress {
    std::string Host;
    std::string Path;
    bool operator==(const FeedAddress&) const = default;
};
FeedAddress SplitFeedAddress(std::string_view address);

// The requests of the four clients. The feed sends its cookie back when it holds one.
HttpRequestDef FeedRequest(std::string_view address, std::string_view cookie);
HttpRequestDef RatesRequest(std::string_view host, std::string_view method, std::string_view path,
                            std::string_view body);
HttpRequestDef SyncRequest(std::string_view host, std::string_view boundary, std::string_view body);
// target: "/version/" + query.
HttpRequestDef UpdateRequest(std::string_view host, std::string_view target);
