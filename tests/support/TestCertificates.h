#pragma once

#include <string>

// A certificate authority of the test's own and server certificates issued by
// it, made with the openssl command in a temporary folder that is removed
// again. The program trusts the authority only when a test hands ca.pem to the
// connection factory.
class TestCertificates final {
public:
    TestCertificates() = default;
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // False (with Error() saying why) when openssl is missing or fails.
    bool Create();
    const std::string& Error() const { return error_; }

    std::string Authority() const { return folder_ + "/ca.pem"; }
    // All server certificates share this key.
    std::string Key() const { return folder_ + "/server.key"; }
    std::string Good() const { return folder_ + "/good.pem"; }       // 127.0.0.1 and localhost, valid
    std::string Expired() const { return folder_ + "/expired.pem"; } // 127.0.0.1, expired
    std::string OtherHost() const { return folder_ + "/other.pem"; } // only other.example
    std::string SelfSigned() const { return folder_ + "/self.pem"; } // 127.0.0.1, signed by itself

private:
    bool Run(const std::string& command);

    std::string folder_;
    std::string error_;
};
