// A process of its own that does not link OpenSSL: it checks when the
// signature check loads libcrypto.
#include "online/ReleaseSignature.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace vorda {

namespace {

bool CryptoLoaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find("/libcrypto.so") != std::string::npos;
}

using ReleaseSignature::FromHex;
using ReleaseSignature::Verify;

TEST(SignatureOnDemand, TheFirstCheckLoadsLibcryptoAndChecksAsBefore) {
    ASSERT_FALSE(CryptoLoaded());
    // The first test vector of RFC 8032 (Ed25519, empty message).
    const std::string key = FromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    std::string signature = FromHex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
                                    "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
    EXPECT_FALSE(Verify(key, "", signature.substr(1))) << "a short signature is refused before any library is asked";
    EXPECT_FALSE(CryptoLoaded());

    EXPECT_TRUE(Verify(key, "", signature));
    EXPECT_TRUE(CryptoLoaded());
    EXPECT_FALSE(Verify(key, "x", signature)) << "other data";
    signature[10] ^= 1;
    EXPECT_FALSE(Verify(key, "", signature)) << "a changed signature";
}

} // namespace

} // namespace vorda
