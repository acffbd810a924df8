#pragma once

#include <string>
#include <string_view>

namespace vorda {

// A web address the program fetches: scheme, host, port and request target.
enum class WebScheme { Http, Https };

struct WebAddress {
    WebScheme Scheme = WebScheme::Http;
    std::string Host;    // an IPv6 literal without its brackets
    int Port = 80;       // the scheme's default unless the address names one
    std::string Target;  // path and query as sent in the request line; "/" when the address has no path
    std::string Problem; // why the text is no usable address; empty when it is

    bool Valid() const { return Problem.empty(); }
    bool Secure() const { return Scheme == WebScheme::Https; }
    // Host, in brackets when it is an IPv6 literal, with ":port" when the port
    // is not the scheme's default: the Host line and the CONNECT authority use it.
    std::string HostLine() const;
    // "host:port" always (the CONNECT request line).
    std::string Authority() const;
    // scheme "://" HostLine() Target: the absolute form sent to a proxy.
    std::string Text() const;
    bool operator==(const WebAddress&) const = default;
};

int DefaultPort(WebScheme scheme);

// Reads "http://host[:port]/path" or "https://host[:port]/path" (scheme letters
// in any case); a text without "://" is "host[:port]/path" of defaultScheme.
// The host runs to the first "/" or "?"; a "#" fragment is dropped; blanks and
// bytes above 127 in the target are percent-encoded. Control bytes anywhere,
// another scheme, an empty host, user information or a bad port leave a
// Problem text (the address is then refused, never sent).
WebAddress ParseWebAddress(std::string_view text, WebScheme defaultScheme = WebScheme::Http);

// A Location value resolved against the address it came from: absolute
// ("scheme://..."), scheme-relative ("//host/..."), absolute path ("/...") or
// relative path ("a/b", "../c", "?q"). The result may carry a Problem.
WebAddress ResolveLocation(const WebAddress& base, std::string_view location);

// 127.0.0.0/8 in any form the resolver accepts ("127.1", "2130706433"), 0.0.0.0,
// ::1, ::, IPv4-mapped forms of those, and "localhost" with its subdomains.
bool IsLoopbackHost(std::string_view host);

// The same host name or address, ignoring case and a trailing dot (ports do
// not count: a host's cookies are its own on every port).
bool SameHost(std::string_view a, std::string_view b);

// CR, LF, NUL, DEL and every other byte below 32 (tab included).
bool HasControlBytes(std::string_view text);

} // namespace vorda
