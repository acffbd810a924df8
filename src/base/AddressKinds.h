#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// What an IP address is to this machine. ThisMachine: loopback (127.0.0.0/8,
// ::1), unspecified (0.0.0.0, ::) or one of the machine's own interface
// addresses; Private: 10/8, 172.16/12, 192.168/16, link-local 169.254/16 and
// fe80::/10, unique-local fc00::/7; Public: any other address. A text that is
// no address (a host name) is NotAnAddress. IPv4 is read in every form the
// resolver accepts ("127.1", "3221225986"); IPv6 may be in brackets and carry
// a "%zone"; IPv4-mapped and -compatible IPv6 addresses count as their IPv4
// address.
enum class AddressKind { NotAnAddress, ThisMachine, Private, Public };

AddressKind ClassifyAddress(std::string_view host, const std::vector<std::string>& thisMachine);

// The addresses of this machine's interfaces, as numeric texts.
std::vector<std::string> InterfaceAddresses();

} // namespace vorda
