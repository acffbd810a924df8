/*
 * Checks which hosts a certificate's alternative names cover, with DNS names and IP addresses
 * given as two separate lists.
 */
#include "base/CertificateNames.h"

#include <gtest/gtest.h>

namespace vorda {

// *.cdn.example.net covers a.cdn.example.net, but neither the bare cdn.example.net nor
// a.b.cdn.example.net. A star that is only part of a label does not cover bad1.example.com, and
// *.org does not cover example.org. Letter case and a final dot in the host do not matter.
TEST(CertificateNamesHost, OnlyAltNamesCountAndWildcardsCoverOneLabel) {
    const std::vector<std::string> dns = {"Feeds.Example.org", "*.cdn.example.net", "bad*.example.com", "*.org"};
    const std::vector<std::string> ips = {"127.0.0.1", "2001:db8::7"};
    const struct {
        const char* Host;
        bool Named;
    } cases[] = {
        {"feeds.example.org", true},    {"FEEDS.example.org.", true},
        {"a.cdn.example.net", true},    {"cdn.example.net", false},
        {"a.b.cdn.example.net", false}, {"bad1.example.com", false},
        {"example.org", false},         {"127.0.0.1", true},
        {"::ffff:127.0.0.1", true},     {"[2001:db8:0::7]", true},
        {"127.0.0.2", false},           {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Host);
        EXPECT_EQ(CertificateNamesHost(c.Host, dns, ips), c.Named);
    }
    // An address is matched by IP alt-names only, a DNS alt-name spelling it does not count.
    EXPECT_FALSE(CertificateNamesHost("127.0.0.1", {"127.0.0.1"}, {}));
    EXPECT_FALSE(CertificateNamesHost("localhost", {}, {}));
}

} // namespace vorda
