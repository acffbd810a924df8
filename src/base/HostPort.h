#pragma once

#include <string>
#include <string_view>

namespace vorda {

// A network address as the settings and the environment give it: "host:port".
struct HostPort {
    std::string Host;
    int Port = 0;
    bool operator==(const HostPort&) const = default;
};

// Splits "host:port" (or "[v6]:port") when the text ends in a valid port
// (1-65535); otherwise the whole text is the host and the port is the default.
HostPort SplitHostPort(std::string_view text, int defaultPort);

// The port for 1-5 digits in 1..65535, else 0.
int PortNumber(std::string_view digits);

} // namespace vorda
