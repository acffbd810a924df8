/*
 * Decides whether a connection goes through a proxy, and with which server and login.
 * ReadEnvironmentProxy turns the proxy variables into host:port texts and decoded credentials;
 * ResolveProxy gets such settings through its reader, checks the host against the no_proxy list
 * and has ParseProxyServer split the text again. Writer and parser must agree on that text, IPv6
 * brackets included. ProxyCredentials then picks the login for the choice.
 */
#include "net/Proxy.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace vorda {

namespace {

// An empty variable counts as unset, so the search goes on to the next name.
const char* FirstSet(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return value;
    return nullptr;
}

// A '%' without two hex digits after it stays as it is: "p%40ss" becomes "p@ss", while "50%" is
// kept.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct ProxyAddress {
    std::string Server; // host:port, an IPv6 host in brackets; empty: none
    std::string User;
    std::string Password;
};

// "[scheme://][user[:password]@]host[:port][/...]"
ProxyAddress ReadProxyAddress(const char* value) {
    if (value == nullptr)
        return {};
    std::string_view address = value;
    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find('/'));
    ProxyAddress result;
    // The last '@' ends the login, so a password may hold a plain '@'. The split at the first ':'
    // comes before decoding, so a user name can contain a colon written as %3A.
    if (const size_t at = address.rfind('@'); at != std::string_view::npos) {
        const std::string_view login = address.substr(0, at);
        const size_t colon = login.find(':');
        result.User = PercentDecoded(login.substr(0, colon));
        if (colon != std::string_view::npos)
            result.Password = PercentDecoded(login.substr(colon + 1));
        address.remove_prefix(at + 1);
    }
    const HostPort hostPort = SplitHostPort(address, 80);
    if (hostPort.Host.empty())
        return {};
    // A colon inside the host means an IPv6 address; without brackets ParseProxyServer would take
    // its first colon for the one before the port.
    const bool v6 = hostPort.Host.find(':') != std::string::npos;
    result.Server = (v6 ? "[" + hostPort.Host + "]" : hostPort.Host) + ":" + std::to_string(hostPort.Port);
    return result;
}

// An address in binary, 4 or 16 bytes; size 0 when text is none.
struct Address {
    std::array<unsigned char, 16> Bytes{};
    size_t Size = 0;
};

Address ParseAddress(std::string_view text) {
    const std::string copy(text);
    Address address;
    if (::inet_pton(AF_INET, copy.c_str(), address.Bytes.data()) == 1)
        address.Size = 4;
    else if (::inet_pton(AF_INET6, copy.c_str(), address.Bytes.data()) == 1)
        address.Size = 16;
    return address;
}

bool InRange(const Address& host, const Address& range, size_t bits) {
    if (host.Size != range.Size || bits > host.Size * 8)
        return false;
    for (size_t bit = 0; bit < bits; ++bit) {
        const unsigned mask = 0x80u >> (bit % 8);
        if ((host.Bytes[bit / 8] & mask) != (range.Bytes[bit / 8] & mask))
            return false;
    }
    return true;
}

bool SameNameOrSubdomain(std::string_view host, std::string_view entry) {
    const auto equal = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    if (host.size() == entry.size())
        return equal(host, entry);
    return host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
           equal(host.substr(host.size() - entry.size()), entry);
}

} // namespace

bool NoProxyMatches(std::string_view noProxy, std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // A fully qualified name may end in a dot, which must not keep it from matching an entry
    // without one.
    while (!host.empty() && host.back() == '.')
        host.remove_suffix(1);
    if (host.empty())
        return false;
    const Address hostAddress = ParseAddress(host);
    size_t start = 0;
    while (start < noProxy.size()) {
        size_t end = noProxy.find_first_of(", \t", start);
        if (end == std::string_view::npos)
            end = noProxy.size();
        std::string_view entry = noProxy.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        if (entry == "*")
            return true;
        if (entry.size() >= 2 && entry.front() == '[' && entry.back() == ']')
            entry = entry.substr(1, entry.size() - 2);
        // An address is compared by value, with address entries only; the name rule below would
        // let the entry "2.3" match 10.1.2.3.
        if (hostAddress.Size != 0) {
            const size_t slash = entry.find('/');
            const Address range = ParseAddress(entry.substr(0, slash));
            size_t bits = range.Size * 8;
            if (slash != std::string_view::npos) {
                const std::string_view digits = entry.substr(slash + 1);
                // At most three digits keep stoi in range. A malformed count skips the entry; one
                // too large, such as 999, fails in InRange.
                if (digits.empty() || digits.size() > 3 ||
                    !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    continue;
                bits = static_cast<size_t>(std::stoi(std::string(digits)));
            }
            if (range.Size != 0 && InRange(hostAddress, range, bits))
                return true;
            continue;
        }
        while (entry.starts_with('.'))
            entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == '.')
            entry.remove_suffix(1);
        if (!entry.empty() && SameNameOrSubdomain(host, entry))
            return true;
    }
    return false;
}

std::optional<HostPort> ParseProxyServer(std::string_view text) {
    if (const size_t http = text.find("http="); http != std::string_view::npos)
        text.remove_prefix(http + 5);
    // An IPv6 literal is written in brackets; the host is what is inside them.
    size_t hostStart = 0;
    size_t hostEnd = std::string_view::npos;
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        if (close == std::string_view::npos || close == 1 || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        hostStart = 1;
        hostEnd = close;
    }
    const size_t colon = hostEnd == std::string_view::npos ? text.find(':') : hostEnd + 1;
    if (colon == std::string_view::npos || colon == 0 || colon > 255)
        return std::nullopt;
    size_t end = colon + 1;
    long port = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        port = port * 10 + (text[end] - '0');
        // Checked after each digit, so a long run of digits cannot overflow port.
        if (port > 65535)
            return std::nullopt;
        ++end;
    }
    if (end == colon + 1)
        return std::nullopt;
    if (hostEnd == std::string_view::npos)
        hostEnd = colon;
    return HostPort{std::string(text.substr(hostStart, hostEnd - hostStart)), static_cast<int>(port)};
}

std::optional<SystemProxySettings> ReadEnvironmentProxy() {
    const ProxyAddress http = ReadProxyAddress(FirstSet({"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}));
    const ProxyAddress https = ReadProxyAddress(FirstSet({"https_proxy", "HTTPS_PROXY"}));
    // One variable is enough. With only https_proxy set, Server stays empty; ParseProxyServer then
    // finds no server for a plain http address, which is reached directly.
    if (http.Server.empty() && https.Server.empty())
        return SystemProxySettings{};
    const char* noProxy = FirstSet({"no_proxy", "NO_PROXY"});
    return SystemProxySettings{true,      http.Server,   https.Server, noProxy ? noProxy : "",
                               http.User, http.Password, https.User,   https.Password};
}

ProxyChoice ResolveProxy(const ConnectionSettings& settings, const SystemProxyReader& readSystem, std::string_view host,
                         bool secure) {
    // The system settings win as a whole: when they name no proxy the connection is direct, and
    // the manual proxy is not tried.
    if (settings.ProxyAuto) {
        std::optional<SystemProxySettings> system;
        try {
            if (readSystem)
                system = readSystem();
        } catch (...) {
            // Unreadable system settings mean a direct connection.
        }
        if (!system || !system->Enabled || (!host.empty() && NoProxyMatches(system->NoProxy, host)))
            return {};
        const bool ownHttps = secure && !system->HttpsServer.empty();
        const std::optional<HostPort> server = ParseProxyServer(ownHttps ? system->HttpsServer : system->Server);
        if (!server)
            return {};
        // The login comes from the same setting as the server, so the http proxy's password is not
        // sent to a separate https proxy.
        if (ownHttps)
            return {true, server->Host, server->Port, system->HttpsUser, system->HttpsPassword};
        return {true, server->Host, server->Port, system->User, system->Password};
    }
    if (settings.ProxyEnabled)
        return {true, settings.ProxyHost, settings.ProxyPort, {}, {}};
    return {};
}

ProxyLogin ProxyCredentials(const ConnectionSettings& settings) {
    return {settings.ProxyUser, settings.ProxyPassword};
}

ProxyLogin ProxyCredentials(const ConnectionSettings& settings, const ProxyChoice& choice) {
    // A user name in the dialog replaces the whole pair, so its password is not mixed with the
    // system's user name.
    if (!settings.ProxyUser.empty() || !choice.UseProxy)
        return ProxyCredentials(settings);
    return {choice.User, choice.Password};
}

} // namespace vorda
