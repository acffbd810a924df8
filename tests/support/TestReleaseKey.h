#pragma once

// An Ed25519 key pair made for one test, to sign files as a release would be.

#include "online/ReleaseSignature.h"

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

namespace vorda {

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
    static std::string Hex(std::string_view bytes) { return ReleaseSignature::ToHex(bytes); }

    // The SHA-256 of data as lower-case hex digits.
    static std::string Sha256Hex(std::string_view data) {
        unsigned char digest[32];
        unsigned int length = 0;
        EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
        return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
    }

    // A reply as the update service sends a release: the verdict line with the file's
    // signature, the file, the line naming it (kind "program" for "FILE", else "cities")
    // and that line's signature.
    std::string Published(const std::string& word, const std::string& file, const std::string& version) const {
        const std::string line = ReleaseLine(word == "FILE" ? "program" : "cities", version, file);
        return PublishedReply(word, file, Sign(file), line, Sign(line));
    }
    // A reply naming a new program without its package ("NEWER"), its release line signed.
    std::string Announced(const std::string& version, const std::string& file) const {
        const std::string line = ReleaseLine("program", version, file);
        return "HTTP/1.0 200 OK\r\n\r\nNEWER\n" + line + Hex(Sign(line)) + "\n";
    }
    static std::string ReleaseLine(const std::string& kind, const std::string& version, std::string_view file) {
        return "RELEASE " + kind + " " + version + " " + std::to_string(file.size()) + " " + Sha256Hex(file) + "\n";
    }
    static std::string PublishedReply(const std::string& word, const std::string& file,
                                      const std::string& fileSignature, const std::string& line,
                                      const std::string& lineSignature) {
        return "HTTP/1.0 200 OK\r\n\r\n" + word + " " + std::to_string(file.size()) + " " + Hex(fileSignature) + "\n" +
               file + line + Hex(lineSignature) + "\n";
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> Key{nullptr, &EVP_PKEY_free};
    std::string Public = std::string(32, '\0');
};

} // namespace vorda
