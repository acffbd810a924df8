#pragma once

#include <string>

namespace vorda {

// A certificate authority of the test's own and server certificates issued by
// it, made with the openssl command in a temporary folder that is removed
// again. The program trusts the authority only when a test hands its PEM text
// to a connection's options.
class TestCertificates final {
public:
    TestCertificates() = default;
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // False (with Error() saying why) when openssl is missing or fails.
    bool Create();
    const std::string& Error() const { return Problem; }

    std::string Authority() const { return Folder + "/ca.pem"; }
    // The authority's certificate as PEM text (ConnectionOptions::ExtraAuthorities).
    std::string AuthorityPem() const;
    // All server certificates but WeakKey share this key.
    std::string Key() const { return Folder + "/server.key"; }
    std::string Good() const { return Folder + "/good.pem"; }       // 127.0.0.1 and localhost, valid
    std::string Expired() const { return Folder + "/expired.pem"; } // 127.0.0.1, expired
    std::string OtherHost() const { return Folder + "/other.pem"; } // only other.example
    std::string SelfSigned() const { return Folder + "/self.pem"; } // 127.0.0.1, signed by itself
    // Common name 127.0.0.1 and no alt-names at all.
    std::string CommonNameOnly() const { return Folder + "/cn-only.pem"; }
    // Common name 127.0.0.1, but the only alt-name is other.example.
    std::string CommonNameBesideAltName() const { return Folder + "/cn-other.pem"; }
    // 127.0.0.1 and localhost, signed with SHA-1.
    std::string Sha1Signed() const { return Folder + "/sha1.pem"; }
    // 127.0.0.1 and localhost on a 1024-bit RSA key (WeakKeyFile). A server
    // needs a low security level to offer it or the SHA-1 one at all.
    std::string WeakKey() const { return Folder + "/weak.pem"; }
    std::string WeakKeyFile() const { return Folder + "/weak.key"; }

private:
    bool Run(const std::string& command);

    std::string Folder;
    std::string Problem;
};

} // namespace vorda
