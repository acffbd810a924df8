/*
 * Sorts a host text into the kinds of address it can be for this machine and lists the machine's
 * own interface addresses. Both IPv4 and IPv6 texts become one 16-byte form, so different
 * spellings of an address compare equal. ClassifyAddress first compares that form with the
 * caller's list of own addresses and only then looks at the address range; InterfaceAddresses
 * returns texts that fit that list.
 */
#include "base/AddressKinds.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace vorda {

namespace {

using Bytes = std::array<unsigned char, 16>;

// The address as 16 bytes, an IPv4 one in its mapped form (::ffff:a.b.c.d).
std::optional<Bytes> Parse(std::string_view text) {
    std::string name(text);
    if (name.size() > 1 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    // A trailing dot, as in a fully qualified name, must not hide an address: "127.0.0.1." reads
    // as 127.0.0.1.
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    Bytes bytes{};
    if (name.find(':') == std::string::npos) {
        in_addr v4{};
        if (name.empty() || !std::isxdigit(static_cast<unsigned char>(name.front())) ||
            inet_aton(name.c_str(), &v4) == 0)
            return std::nullopt;
        bytes[10] = bytes[11] = 0xff;
        // s_addr is in network order, so its bytes can be copied as they lie in memory.
        const auto* b = reinterpret_cast<const unsigned char*>(&v4.s_addr);
        std::copy(b, b + 4, bytes.begin() + 12);
        return bytes;
    }
    // The zone is cut off because inet_pton does not accept one; "fe80::1%eth0" is read as
    // fe80::1.
    if (inet_pton(AF_INET6, name.substr(0, name.find('%')).c_str(), bytes.data()) != 1)
        return std::nullopt;
    // IPv4-compatible (::a.b.c.d, but not :: and ::1) reads as mapped.
    const bool compatible = std::all_of(bytes.begin(), bytes.begin() + 12, [](unsigned char b) { return b == 0; }) &&
                            (bytes[12] | bytes[13] | bytes[14]) != 0;
    if (compatible)
        bytes[10] = bytes[11] = 0xff;
    return bytes;
}

bool IsMapped(const Bytes& b) {
    return std::all_of(b.begin(), b.begin() + 10, [](unsigned char x) { return x == 0; }) && b[10] == 0xff &&
           b[11] == 0xff;
}

AddressKind KindOfV4(uint32_t a) {
    if ((a >> 24) == 127 || a == 0)
        return AddressKind::ThisMachine;
    if ((a >> 24) == 10 || (a >> 20) == 0xac1 || (a >> 16) == 0xc0a8 || (a >> 16) == 0xa9fe)
        return AddressKind::Private;
    return AddressKind::Public;
}

AddressKind KindOf(const Bytes& b) {
    if (IsMapped(b))
        return KindOfV4(static_cast<uint32_t>(b[12]) << 24 | static_cast<uint32_t>(b[13]) << 16 |
                        static_cast<uint32_t>(b[14]) << 8 | b[15]);
    const bool zeroes = std::all_of(b.begin(), b.begin() + 15, [](unsigned char x) { return x == 0; });
    if (zeroes && (b[15] == 0 || b[15] == 1))
        return AddressKind::ThisMachine;
    if ((b[0] & 0xfe) == 0xfc || (b[0] == 0xfe && (b[1] & 0xc0) == 0x80))
        return AddressKind::Private;
    return AddressKind::Public;
}

} // namespace

AddressKind ClassifyAddress(std::string_view host, const std::vector<std::string>& thisMachine) {
    const std::optional<Bytes> address = Parse(host);
    if (!address)
        return AddressKind::NotAnAddress;
    // Must come before the range test, or an own 192.168.x.x address would count as Private. An
    // entry that does not parse is empty and matches nothing.
    for (const std::string& own : thisMachine)
        if (Parse(own) == address)
            return AddressKind::ThisMachine;
    return KindOf(*address);
}

std::vector<std::string> InterfaceAddresses() {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address.
        if (entry->ifa_addr == nullptr)
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (entry->ifa_addr->sa_family == AF_INET)
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
        else if (entry->ifa_addr->sa_family == AF_INET6)
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr, text, sizeof text);
        else
            continue;
        out.emplace_back(text);
    }
    // The list is released only after the loop; the texts in out are copies.
    freeifaddrs(list);
    return out;
}

} // namespace vorda
