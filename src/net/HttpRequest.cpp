#include "net/HttpRequest.h"

#include "base/Translatable.h"
#include "net/Base64.h"

namespace vorda {

namespace {

// Without a user name nothing is added, even if a password is set. User "a" with password "b" is
// sent as the Base64 of "a:b", "YTpi".
void AddProxyLogin(std::string& out, const ProxyLogin& login) {
    if (login.User.empty())
        return;
    out += "Proxy-Authorization: Basic ";
    out += Base64Encode(login.User + ":" + login.Password);
    out += "\r\n";
}

} // namespace

std::string BuildRequest(const HttpRequestDef& request, RequestForm form, const ProxyLogin& login,
                         std::string_view userAgent) {
    const bool absolute = form == RequestForm::Absolute;
    std::string out;
    // Only an estimate to avoid regrowth; a text that turns out longer still fits, at the cost of
    // another allocation.
    out.reserve(request.Method.size() + 2 * request.Address.Target.size() + request.Address.Host.size() +
                request.ExtraHeaders.size() + userAgent.size() + request.Body.size() + 128);
    out += request.Method;
    out += ' ';
    out += absolute ? request.Address.Text() : request.Address.Target;
    out += " HTTP/1.0\r\n";
    if (absolute) {
        AddProxyLogin(out, login);
    } else {
        out += "Host: ";
        out += request.Address.HostLine();
        out += "\r\n";
    }
    // Copied unchanged, so a last line without CR LF would run into the User-Agent line.
    out += request.ExtraHeaders;
    out += "User-Agent: ";
    out += userAgent;
    // The second CR LF is the blank line that ends the head. No length is added here; a client
    // with a body puts Content-Length into ExtraHeaders.
    out += "\r\n\r\n";
    out += request.Body;
    return out;
}

std::string BuildConnectRequest(const WebAddress& address, const ProxyLogin& login, std::string_view userAgent) {
    const std::string authority = address.Authority();
    std::string out = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    AddProxyLogin(out, login);
    out += "User-Agent: ";
    out += userAgent;
    out += "\r\n\r\n";
    return out;
}

HttpRequestDef FeedRequest(std::string_view address, std::string_view cookie) {
    HttpRequestDef request;
    request.Method = "GET";
    request.Address = ParseWebAddress(address, WebScheme::Http);
    // A CR LF inside the cookie would start a header line of its own, so such a cookie is left out
    // and the request goes without it.
    if (!cookie.empty() && !HasControlBytes(cookie))
        request.ExtraHeaders = "Cookie: " + std::string(cookie) + "\r\n";
    return request;
}

std::string FeedHost(std::string_view address) {
    const WebAddress parsed = ParseWebAddress(address, WebScheme::Http);
    return parsed.Valid() ? parsed.Host : std::string();
}

std::string CookieFor(std::string_view address, const FeedCookie& cookie) {
    const std::string host = FeedHost(address);
    return !host.empty() && SameHost(host, cookie.Host) ? cookie.Value : std::string();
}

WebAddress EndpointAddress(std::string_view endpoint, std::string_view target) {
    WebAddress address = ParseWebAddress(endpoint, WebScheme::Https);
    if (HasControlBytes(target))
        address.Problem = QT_TRANSLATE_NOOP("vorda::NetworkText", "Invalid address");
    else if (address.Valid())
        address.Target = target;
    return address;
}

HttpRequestDef RatesRequest(std::string_view endpoint, std::string_view method, std::string_view path,
                            std::string_view body) {
    HttpRequestDef request;
    request.Method = method;
    request.Address = EndpointAddress(endpoint, path);
    // Content-Length counts the bytes of body, so the body must be in its final encoding when
    // passed in.
    request.ExtraHeaders =
        "Content-Type: text/xml\r\nSOAPAction: \"\"\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request.Body = body;
    return request;
}

HttpRequestDef SyncRequest(std::string_view endpoint, std::string_view boundary, std::string_view body) {
    HttpRequestDef request;
    request.Method = "POST";
    request.Address = EndpointAddress(endpoint, "/");
    // The boundary is written unquoted and must be the one that already separates the parts in
    // body.
    request.ExtraHeaders = "Cache-Control: no-cache\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nContent-Type: multipart/form-data; boundary=" + std::string(boundary) + "\r\n";
    request.Body = body;
    return request;
}

HttpRequestDef UpdateRequest(std::string_view endpoint, std::string_view target) {
    HttpRequestDef request;
    request.Method = "GET";
    request.Address = EndpointAddress(endpoint, target);
    return request;
}

} // namespace vorda
