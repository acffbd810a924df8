#pragma once

#include "net/Endpoints.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorda {

// The user's connection choices, held by the main form and kept in the
// settings file. The password lives in memory only; the settings code keeps
// it in the credential store. Never log it.
struct ConnectionSettings {
    std::string ProxyHost; // manual proxy
    int ProxyPort = 0;     // manual proxy
    std::string ProxyUser; // empty: no credentials are sent
    std::string ProxyPassword;
    bool ProxyEnabled = false; // manual proxy in use
    bool ProxyAuto = true;     // proxy from the system settings; wins over manual
};

// The system's proxy settings: whether one is enabled and its server text.
struct SystemProxySettings {
    bool Enabled = false;
    std::string Server;
    std::string HttpsServer = {}; // for https addresses; empty: Server
    std::string NoProxy = {};     // hosts reached directly, as no_proxy lists them
    std::string User = {};        // from the proxy address; used when the dialog names no user
    std::string Password = {};
    std::string HttpsUser = {}; // those of HttpsServer
    std::string HttpsPassword = {};
};
// Reads the system settings; nullopt when they cannot be read.
using SystemProxyReader = std::function<std::optional<SystemProxySettings>()>;

// http_proxy (else HTTP_PROXY, else all_proxy/ALL_PROXY): enabled when set and not empty; the
// server text is host:port of the proxy address (port 80 when the address has none; an IPv6
// host in brackets). https_proxy/HTTPS_PROXY, when set, is the proxy of https addresses;
// no_proxy/NO_PROXY the hosts reached directly; user:password@ in the address the credentials
// (percent-decoded).
std::optional<SystemProxySettings> ReadEnvironmentProxy();

// Whether host is reached directly by a no_proxy list: entries separated by commas or blanks,
// "*" for every host; a name matches itself and its subdomains (a leading "." is ignored); an
// address matches itself, written in any form, and a range "address/bits" (IPv4 or IPv6)
// matches the addresses in it. host may be an IPv6 address in brackets.
bool NoProxyMatches(std::string_view noProxy, std::string_view host);

struct ProxyChoice {
    bool UseProxy = false;
    std::string Host;
    int Port = 0;
    std::string User = {}; // the system setting's credentials, if it has any
    std::string Password = {};
    bool operator==(const ProxyChoice&) const = default;
};

// Whether the next connection, to host (over https when secure), goes through a proxy, and
// which one. An empty host is not checked against the system's no_proxy list.
ProxyChoice ResolveProxy(const ConnectionSettings& settings, const SystemProxyReader& readSystem = ReadEnvironmentProxy,
                         std::string_view host = {}, bool secure = false);

struct ProxyLogin {
    std::string User;
    std::string Password;
};

// The proxy user name and password as they stand.
ProxyLogin ProxyCredentials(const ConnectionSettings& settings);
// The dialog's credentials, else those the chosen system proxy carries.
ProxyLogin ProxyCredentials(const ConnectionSettings& settings, const ProxyChoice& choice);

// Parses a system proxy server text: the entry after "http=" when there is
// one, else the text from its start; host (1-255 characters up to ":", or an
// IPv6 literal in brackets), ":", decimal port. Anything after the port is ignored.
std::optional<HostPort> ParseProxyServer(std::string_view text);

} // namespace vorda
