/*
 * Splits an address at its port and falls back to the whole text as host. PortNumber gives 0 for
 * whatever it rejects, so SplitHostPort can use its result as the test.
 */
#include "base/HostPort.h"

namespace vorda {

int PortNumber(std::string_view digits) {
    // Five digits reach 99999 at most, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 5)
        return 0;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

HostPort SplitHostPort(std::string_view text, int defaultPort) {
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        if (close != std::string_view::npos) {
            const std::string_view after = text.substr(close + 1);
            if (after.empty())
                return {std::string(text.substr(1, close - 1)), defaultPort};
            if (after.front() == ':')
                if (const int port = PortNumber(after.substr(1)))
                    return {std::string(text.substr(1, close - 1)), port};
        }
        // The brackets stay when no valid port follows: "[::1]:0" is returned unchanged.
        return {std::string(text), defaultPort};
    }
    const size_t colon = text.find(':');
    // A second colon, as in an unbracketed IPv6 address, means no split.
    if (colon != std::string_view::npos && colon > 0 && text.find(':', colon + 1) == std::string_view::npos)
        if (const int port = PortNumber(text.substr(colon + 1)))
            return {std::string(text.substr(0, colon)), port};
    return {std::string(text), defaultPort};
}

} // namespace vorda
