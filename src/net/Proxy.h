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
};
// Reads the system settings; nullopt when they cannot be read.
using SystemProxyReader = std::function<std::optional<SystemProxySettings>()>;

// http_proxy, else HTTP_PROXY: enabled when set and not empty; the server text
// is host:port of the proxy address (port 80 when the address has none; an
// IPv6 host in brackets).
std::optional<SystemProxySettings> ReadEnvironmentProxy();

struct ProxyChoice {
    bool UseProxy = false;
    std::string Host;
    int Port = 0;
    bool operator==(const ProxyChoice&) const = default;
};

// Whether the next connection goes through a proxy, and which one.
ProxyChoice ResolveProxy(const ConnectionSettings& settings,
                         const SystemProxyReader& readSystem = ReadEnvironmentProxy);

struct ProxyLogin {
    std::string User;
    std::string Password;
};

// The proxy user name and password as they stand.
ProxyLogin ProxyCredentials(const ConnectionSettings& settings);

// Parses a system proxy server text: the entry after "http=" when there is
// one, else the text from its start; host (1-255 characters up to ":", or an
// IPv6 literal in brackets), ":", decimal port. Anything after the port is ignored.
std::optional<HostPort> ParseProxyServer(std::string_view text);

} // namespace vorda
