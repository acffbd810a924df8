/*
 * Turns address text into a checked WebAddress and back into the strings a request needs.
 * ParseWebAddress takes off the scheme, then the fragment, then splits authority from target;
 * ReadAuthority fills in host and port, and a failure returns a fresh address that carries a
 * Problem. ResolveLocation hands locations that name their own host to ParseWebAddress, and
 * otherwise copies the base and replaces its target. Host is stored without brackets, so a colon
 * in it is what marks an IPv6 literal when the text is rebuilt.
 */
#include "net/WebAddress.h"

#include "base/AddressKinds.h"
#include "base/HostPort.h"
#include "base/Translatable.h"
#include "net/NetworkTexts.h"

#include <cctype>
#include <vector>

namespace vorda {

namespace {

char Lower(char c) {
    // std::tolower is undefined for negative values other than EOF, which a signed char gives for
    // bytes above 127; hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// Characters a host name or IPv4 literal may hold.
bool IsHostChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == '~' || u >= 0x80;
}

bool IsV6Char(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

// Blanks and bytes above 127 become %XX; everything else stays as written.
std::string EncodedTarget(std::string_view target) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(target.size());
    for (char c : target) {
        const auto u = static_cast<unsigned char>(c);
        // "%" is left alone, so a target that is already encoded can pass through again unchanged.
        // Byte 0xE9 becomes "%E9": high half 14, low half 9.
        if (u == ' ' || u >= 0x80) {
            out += '%';
            out += Hex[u >> 4];
            out += Hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

WebAddress Refused(std::string problem) {
    WebAddress address;
    address.Problem = std::move(problem);
    return address;
}

// Reads "host[:port]" or "[v6][:port]" into address; false when it is not one.
bool ReadAuthority(std::string_view authority, WebAddress& address) {
    if (authority.find('@') != std::string_view::npos)
        return false;
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        // For "[::1]:8080" close is 4, so host is "::1", after is ":8080" and port is "8080".
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return false;
            port = after.substr(1);
        }
        if (host.empty() || host.find(':') == std::string_view::npos)
            return false;
        for (char c : host)
            if (!IsV6Char(c))
                return false;
    } else {
        const size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        for (char c : host)
            if (!IsHostChar(c))
                return false;
    }
    if (host.empty())
        return false;
    address.Host = std::string(host);
    // The caller must have set Scheme before this point.
    address.Port = DefaultPort(address.Scheme);
    // The colons inside brackets satisfy the search too, so a bracketed host with no port text is
    // exempted and keeps the default port.
    if (authority.find(':') != std::string_view::npos && !(authority.starts_with('[') && port.empty())) {
        const int number = PortNumber(port);
        if (number == 0)
            return false;
        address.Port = number;
    }
    return true;
}

// RFC 3986 section 5.2.4 on a path (no query).
std::string WithoutDotSegments(std::string_view path) {
    std::vector<std::string_view> kept;
    size_t pos = 0;
    const bool absolute = path.starts_with('/');
    if (absolute)
        pos = 1;
    bool endsInDirectory = false;
    // pos may equal the size: after a final slash this yields one last empty segment, which keeps
    // that slash. "/a/" splits into "a" and "" and is joined as "/a/".
    while (pos <= path.size()) {
        const size_t slash = path.find('/', pos);
        const std::string_view segment = path.substr(pos, slash == std::string_view::npos ? slash : slash - pos);
        endsInDirectory = false;
        if (segment == "..") {
            // A ".." with nothing left to remove is dropped, so "/../a" becomes "/a".
            if (!kept.empty())
                kept.pop_back();
            endsInDirectory = true;
        } else if (segment == ".") {
            endsInDirectory = true;
        } else {
            kept.push_back(segment);
        }
        if (slash == std::string_view::npos)
            break;
        pos = slash + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            out += '/';
        out += kept[i];
    }
    // A path ending in a dot segment names a directory: "/a/b/.." keeps "a" and becomes "/a/".
    // "/.." is already "/" and gets no second slash.
    if (endsInDirectory && !out.ends_with('/'))
        out += '/';
    return out;
}

std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

} // namespace

int DefaultPort(WebScheme scheme) {
    return scheme == WebScheme::Https ? 443 : 80;
}

std::string WebAddress::HostLine() const {
    std::string out = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    if (Port != DefaultPort(Scheme))
        out += ":" + std::to_string(Port);
    return out;
}

std::string WebAddress::Authority() const {
    const std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    return host + ":" + std::to_string(Port);
}

std::string WebAddress::Text() const {
    return (Secure() ? "https://" : "http://") + HostLine() + Target;
}

WebAddress ParseWebAddress(std::string_view text, WebScheme defaultScheme) {
    // Checked on the raw text first, since EncodedTarget would let a CR or LF through into the
    // request line.
    if (HasControlBytes(text))
        return Refused(QT_TRANSLATE_NOOP("vorda::NetworkText", "Invalid address"));
    WebAddress address;
    address.Scheme = defaultScheme;
    if (const size_t sep = text.find("://"); sep != std::string_view::npos) {
        const std::string scheme = Lowered(text.substr(0, sep));
        if (scheme == "http")
            address.Scheme = WebScheme::Http;
        else if (scheme == "https")
            address.Scheme = WebScheme::Https;
        else
            return Refused(FillIn(kUnsupportedAddress, {scheme}));
        text.remove_prefix(sep + 3);
    }
    // Cut before the authority is measured, so in "host#top" the fragment does not become part of
    // the host.
    if (const size_t hash = text.find('#'); hash != std::string_view::npos)
        text = text.substr(0, hash);
    const size_t end = text.find_first_of("/?");
    const std::string_view authority = text.substr(0, end);
    std::string_view target = end == std::string_view::npos ? std::string_view() : text.substr(end);
    if (authority.empty())
        return Refused(QT_TRANSLATE_NOOP("vorda::NetworkText", "No host name"));
    if (!ReadAuthority(authority, address))
        return Refused(QT_TRANSLATE_NOOP("vorda::NetworkText", "Invalid address"));
    // An empty path is sent as "/": a request line needs a target.
    address.Target = target.empty() || target.starts_with('?') ? "/" + EncodedTarget(target) : EncodedTarget(target);
    return address;
}

WebAddress ResolveLocation(const WebAddress& base, std::string_view location) {
    if (HasControlBytes(location))
        return Refused(QT_TRANSLATE_NOOP("vorda::NetworkText", "Invalid address"));
    if (const size_t sep = location.find("://"); sep != std::string_view::npos && location.find_first_of("/?#") > sep)
        return ParseWebAddress(location);
    if (location.starts_with("//"))
        return ParseWebAddress(std::string(base.Secure() ? "https:" : "http:") + std::string(location));
    if (const size_t hash = location.find('#'); hash != std::string_view::npos)
        location = location.substr(0, hash);
    // Scheme, host and port carry over, and so does the base's Problem: a refused base gives a
    // refused result here.
    WebAddress out = base;
    std::string target;
    if (location.empty()) {
        target = base.Target;
    } else if (location.starts_with('/')) {
        target = std::string(location);
    } else if (location.starts_with('?')) {
        target = std::string(PathOf(base.Target)) + std::string(location);
    } else {
        // The base's last segment and query are dropped: "../d" against "/a/b/c?x" gives
        // "/a/b/../d", then "/a/d".
        const std::string_view basePath = PathOf(base.Target);
        const size_t slash = basePath.rfind('/');
        target = (slash == std::string_view::npos ? "/" : std::string(basePath.substr(0, slash + 1))) +
                 std::string(location);
    }
    // Split off so that dots and slashes inside the query are not treated as path segments.
    const size_t query = target.find('?');
    std::string path = WithoutDotSegments(std::string_view(target).substr(0, query));
    if (path.empty())
        path = "/";
    out.Target = EncodedTarget(path + (query == std::string::npos ? std::string() : target.substr(query)));
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    std::string name = Lowered(host);
    while (name.ends_with('.'))
        name.pop_back();
    // The leading dot in the suffix keeps a name like "notlocalhost" from matching.
    if (name == "localhost" || name.ends_with(".localhost"))
        return true;
    return ClassifyAddress(name, {}) == AddressKind::ThisMachine;
}

bool SameHost(std::string_view a, std::string_view b) {
    while (a.ends_with('.'))
        a.remove_suffix(1);
    while (b.ends_with('.'))
        b.remove_suffix(1);
    return Lowered(a) == Lowered(b);
}

bool HasControlBytes(std::string_view text) {
    for (char c : text) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and would count as
        // below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

} // namespace vorda
