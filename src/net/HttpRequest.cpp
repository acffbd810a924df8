#include "net/HttpRequest.h"

#include "net/Base64.h"

#include <cctype>

std::string BuildRequest(const HttpRequestDef& request, bool viaProxy, const ProxyLogin& login,
                         std::string_view userAgent) {
    std::string out;
    out.reserve(request.Method.size() + request.AbsoluteTarget.size() + request.Host.size() +
                request.ExtraHeaders.size() + userAgent.size() + request.Body.size() + 128);
    out += request.Method;
    out += ' ';
    out += viaProxy ? request.AbsoluteTarget : request.OriginTarget;
    out += " HTTP/1.0\r\n";
    if (viaProxy) {
        if (!login.User.empty()) {
            out += "Proxy-Authorization: Basic ";
            out += Base64Encode(login.User + ":" + login.Password);
            out += "\r\n";
        }
    } else {
        out += "Host: ";
        out += request.Host;
        out += "\r\n";
    }
    out += request.ExtraHeaders;
    out += "User-Agent: ";
    out += userAgent;
    out += "\r\n\r\n";
    out += request.Body;
    return out;
}

FeedAddress SplitFeedAddress(std::string_view address) {
    constexpr std::string_view scheme = "http://";
    if (address.size() >= scheme.size()) {
        bool same = true;
        for (size_t i = 0; i < scheme.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(address[i])) == scheme[i];
        if (same)
            address.remove_prefix(scheme.size());
    }
    const size_t slash = address.find('/');
    if (slash == std::string_view::npos)
        return {std::string(address), {}};
    return {std::string(address.substr(0, slash)), std::string(address.substr(slash))};
}

HttpRequestDef FeedRequest(std::string_view address, std::string_view cookie) {
    FeedAddress split = SplitFeedAddress(address);
    HttpRequestDef request;
    request.Method = "GET";
    request.Host = std::move(split.Host);
    request.OriginTarget = std::move(split.Path);
    request.AbsoluteTarget = address;
    if (!cookie.empty())
        request.ExtraHeaders = "Cookie: " + std::string(cookie) + "\r\n";
    return request;
}

HttpRequestDef RatesRequest(std::string_view host, std::string_view method, std::string_view path,
                            std::string_view body) {
    HttpRequestDef request;
    request.Method = method;
    request.Host = host;
    request.OriginTarget = path;
    request.AbsoluteTarget = "http://" + std::string(host) + std::string(path);
    request.ExtraHeaders =
        "Content-Type: text/xml\r\nSOAPAction: \"\"\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request.Body = body;
    return request;
}

HttpRequestDef SyncRequest(std::string_view host, std::string_view boundary, std::string_view body) {
    HttpRequestDef request;
    request.Method = "POST";
    request.Host = host;
    request.OriginTarget = "/";
    request.AbsoluteTarget = "http://" + std::string(host) + "/";
    request.ExtraHeaders = "Cache-Control: no-cache\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nContent-Type: multipart/form-data; boundary=" + std::string(boundary) + "\r\n";
    request.Body = body;
    return request;
}

HttpRequestDef UpdateRequest(std::string_view host, std::string_view target) {
    HttpRequestDef request;
    request.Method = "GET";
    request.Host = host;
    request.OriginTarget = target;
    request.AbsoluteTarget = "http://" + std::string(host) + std::string(target);
    return request;
}
