/*
 * Decides whether a certificate covers a host by first settling which kind of name the host is.
 * One that parses as an address is compared as 16 bytes with the address list alone; anything else
 * is compared as normalised text with the DNS list alone.
 */
#include "base/CertificateNames.h"

#include <arpa/inet.h>

#include <array>
#include <cctype>
#include <optional>

namespace vorda {

namespace {

// The 16 bytes of an IPv6 address, or of an IPv4 address in its mapped form.
std::optional<std::array<unsigned char, 16>> AddressBytes(std::string_view text) {
    std::string name(text);
    // inet_pton does not take the brackets that surround an IPv6 address in a URL.
    if (name.size() > 1 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    std::array<unsigned char, 16> bytes{};
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) {
        // The mapped form makes an IPv4 address equal to the same address written with ::ffff: in
        // front.
        bytes[10] = bytes[11] = 0xff;
        // s_addr is in network byte order, so its bytes can be copied as they lie in memory.
        const auto* b = reinterpret_cast<const unsigned char*>(&v4.s_addr);
        std::copy(b, b + 4, bytes.begin() + 12);
        return bytes;
    }
    if (inet_pton(AF_INET6, name.c_str(), bytes.data()) == 1)
        return bytes;
    return std::nullopt;
}

std::string Normalised(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

// Both names must be normalised already, as the comparison is exact.
bool DnsNameMatches(const std::string& host, const std::string& pattern) {
    if (pattern.empty())
        return false;
    if (!pattern.starts_with("*."))
        return pattern.find('*') == std::string::npos && host == pattern;
    const std::string_view suffix = std::string_view(pattern).substr(1); // ".example.org"
    // The search from 1 passes the leading dot: ".example.org" has another, ".org" has not.
    if (suffix.find('*') != std::string_view::npos || suffix.find('.', 1) == std::string_view::npos)
        return false; // "*.*.org" and "*.org" name nothing
    if (host.size() <= suffix.size() || !host.ends_with(suffix))
        return false;
    const std::string_view label = std::string_view(host).substr(0, host.size() - suffix.size());
    return label.find('.') == std::string_view::npos;
}

} // namespace

bool CertificateNamesHost(std::string_view host, const std::vector<std::string>& dnsNames,
                          const std::vector<std::string>& ipAddresses) {
    if (const auto address = AddressBytes(host)) {
        // An entry that does not parse gives nullopt, which cannot equal the host's address, so it
        // is passed over.
        for (const std::string& ip : ipAddresses)
            if (AddressBytes(ip) == address)
                return true;
        return false;
    }
    const std::string name = Normalised(host);
    if (name.empty())
        return false;
    for (const std::string& dns : dnsNames)
        if (DnsNameMatches(name, Normalised(dns)))
            return true;
    return false;
}

} // namespace vorda
