#include "net/Proxy.h"

#include <cstdlib>

namespace vorda {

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
    const char* value = std::getenv("http_proxy");
    if (!value || !*value)
        value = std::getenv("HTTP_PROXY");
    if (!value || !*value)
        return SystemProxySettings{};
    std::string_view address = value;
    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find('/'));
    // Credentials in the address are not used; the proxy user comes from the dialog.
    if (const size_t at = address.rfind('@'); at != std::string_view::npos)
        address.remove_prefix(at + 1);
    const HostPort hostPort = SplitHostPort(address, 80);
    if (hostPort.Host.empty())
        return SystemProxySettings{};
    const bool v6 = hostPort.Host.find(':') != std::string::npos;
    return SystemProxySettings{true,
                               (v6 ? "[" + hostPort.Host + "]" : hostPort.Host) + ":" + std::to_string(hostPort.Port)};
}

ProxyChoice ResolveProxy(const ConnectionSettings& settings, const SystemProxyReader& readSystem) {
    if (settings.ProxyAuto) {
        std::optional<SystemProxySettings> system;
        try {
            if (readSystem)
                system = readSystem();
        } catch (...) {
            // Unreadable system settings mean a direct connection.
        }
        if (!system || !system->Enabled)
            return {};
        const std::optional<HostPort> server = ParseProxyServer(system->Server);
        if (!server)
            return {};
        return {true, server->Host, server->Port};
    }
    if (settings.ProxyEnabled)
        return {true, settings.ProxyHost, settings.ProxyPort};
    return {};
}

ProxyLogin ProxyCredentials(const ConnectionSettings& settings) {
    return {settings.ProxyUser, settings.ProxyPassword};
}

} // namespace vorda
