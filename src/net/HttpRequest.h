#pragma once

#include "net/Proxy.h"
#include "net/WebAddress.h"

#include <string>
#include <string_view>

namespace vorda {

// One HTTP/1.0 request: method, the address it goes to, the client's own
// header lines and the body.
struct HttpRequestDef {
    std::string Method;
    WebAddress Address;
    std::string ExtraHeaders; // complete header lines, each ending in CR LF
    std::string Body;
};

// Origin: target and a Host line (direct, and inside a proxy tunnel).
// Absolute: the full address and, when a user name is set, Basic proxy
// credentials (plain http through a proxy).
enum class RequestForm { Origin, Absolute };

// The request as written on the wire.
std::string BuildRequest(const HttpRequestDef& request, RequestForm form, const ProxyLogin& login,
                         std::string_view userAgent);

// "CONNECT host:port HTTP/1.1" with a Host line, Basic credentials when a user
// name is set, and the User-Agent: opens a tunnel to address through a proxy.
std::string BuildConnectRequest(const WebAddress& address, const ProxyLogin& login, std::string_view userAgent);

// The requests of the four clients. A feed address without a scheme is http;
// the feed sends its cookie back when it holds one that carries no control byte.
HttpRequestDef FeedRequest(std::string_view address, std::string_view cookie);

// The cookie a feed keeps, with the host that set it: it goes back to that
// host only, never to a host a redirect leads to.
struct FeedCookie {
    std::string Host;
    std::string Value;
};
// The value to send with a fetch of address: empty for another host.
std::string CookieFor(std::string_view address, const FeedCookie& cookie);
// The host a feed address goes to (empty when it is no usable address).
std::string FeedHost(std::string_view address);

// The rates, sync and update requests go to an endpoint ("host[:port]" or
// "scheme://host[:port]", see Endpoints); without a scheme it is https.
WebAddress EndpointAddress(std::string_view endpoint, std::string_view target);
HttpRequestDef RatesRequest(std::string_view endpoint, std::string_view method, std::string_view path,
                            std::string_view body);
HttpRequestDef SyncRequest(std::string_view endpoint, std::string_view boundary, std::string_view body);
// target: "/version/" + query.
HttpRequestDef UpdateRequest(std::string_view endpoint, std::string_view target);

} // namespace vorda
