#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// Whether a server certificate names the host it was reached as, by its
// subject alternative names only (RFC 6125): the common name never counts, so
// a certificate without alt-names names no host. A host given as an IP address
// matches an IP alt-name of the same address; a host name matches a DNS
// alt-name ignoring case and a trailing dot, where "*." stands for exactly one
// leading label ("*.example.org" names a.example.org, not example.org or
// a.b.example.org).
bool CertificateNamesHost(std::string_view host, const std::vector<std::string>& dnsNames,
                          const std::vector<std::string>& ipAddresses);

} // namespace vorda
