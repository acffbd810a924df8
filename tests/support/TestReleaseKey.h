#pragma once

// An Ed25519 key pair made for one test, to sign files as a release would be.

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

class TestReleaseKey final {
public:
    TestReleaseKey() {
        EVP_PKEY* raw = nullptr;
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &raw);
        EVP_PKEY_CTX_free(context);
        Key.reset(raw);
        size_t length = Public.size();
        EVP_PKEY_get_raw_public_key(raw, reinterpret_cast<unsigned char*>(Public.data()), &length);
    }

    // The public half, 32 raw bytes.
    const std::string& PublicKey() const { return Public; }

    // The signature of data, 64 raw bytes.
    std::string Sign(std::string_view data) const {
        std::string signature(64, '\0');
        size_t length = signature.size();
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, Key.get());
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
        EVP_MD_CTX_free(context);
        return signature;
    }

    // Bytes as lower-case hex digits, as signatures travel on the verdict line.
    static std::string Hex(std::string_view bytes) {
        static constexpr char Digits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char c : bytes) {
            hex.push_back(Digits[c >> 4]);
            hex.push_back(Digits[c & 15]);
        }
        return hex;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> Key{nullptr, &EVP_PKEY_free};
    std::string Public = std::string(32, '\0');
};
