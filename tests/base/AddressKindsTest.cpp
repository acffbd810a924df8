/*
 * Checks how a host text is sorted into this machine, private, public or no address at all. The
 * classifier is handed a fixed list of own addresses, so its outcome does not depend on the
 * machine the test runs on. The real interfaces are read only in the second test.
 */
#include "base/AddressKinds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorda {

TEST(ClassifyAddress, ThisMachinePrivateAndPublicInEverySpelling) {
    using K = AddressKind;
    const std::vector<std::string> ours = {"127.0.0.1", "192.0.2.2", "fd00::2", "fe80::fc:ff:fe00:1"};
    const struct {
        const char* Host;
        K Kind;
    } cases[] = {
        {"192.0.2.2", K::ThisMachine},
        {"3221225986", K::ThisMachine}, // 192.0.2.2 as one number
        {"0xc0.0.2.2", K::ThisMachine},
        {"::ffff:192.0.2.2", K::ThisMachine},
        {"[::ffff:c000:202]", K::ThisMachine},
        {"[fd00::2]", K::ThisMachine},
        {"FD00:0:0::2", K::ThisMachine},
        {"fe80::fc:ff:fe00:1%eth0", K::ThisMachine},
        {"127.3.4.5", K::ThisMachine},
        {"0.0.0.0", K::ThisMachine},
        {"::", K::ThisMachine},
        {"::1", K::ThisMachine},
        {"::127.0.0.1", K::ThisMachine},
        {"192.0.2.3", K::Public},
        {"10.1.2.3", K::Private},
        {"172.16.0.1", K::Private},
        {"172.31.255.255", K::Private},
        {"172.32.0.1", K::Public},
        {"192.168.1.1", K::Private},
        {"::ffff:192.168.1.1", K::Private},
        {"169.254.169.254", K::Private},
        {"fe80::1", K::Private},
        {"fc00::1", K::Private},
        {"fd12:3456::1", K::Private},
        {"8.8.8.8", K::Public},
        {"2001:db8::1", K::Public},
        {"feeds.example.org", K::NotAnAddress},
        {"localhost", K::NotAnAddress},
        {"", K::NotAnAddress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Host);
        EXPECT_EQ(ClassifyAddress(c.Host, ours), c.Kind);
    }
    // Without the list the same address is an ordinary public one.
    EXPECT_EQ(ClassifyAddress("192.0.2.2", {}), K::Public);
}

TEST(InterfaceAddresses, ListsTheLoopbackInterface) {
    const std::vector<std::string> addresses = InterfaceAddresses();
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());
}

} // namespace vorda
