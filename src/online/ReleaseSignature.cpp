/*
 * Checks Ed25519 signatures and computes SHA-256 through OpenSSL functions that are loaded at run
 * time, and converts between raw bytes and hex. Verify and Sha256 both get their function table
 * from Crypto(), which loads the library once, and both report failure when there is no table. The
 * key to check against comes from PublicKey(), which prefers a key set by the tests over the
 * built-in one.
 */
#include "online/ReleaseSignature.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace vorda {

namespace ReleaseSignature {
namespace {

// An empty string means that no test key is set. PublicKey() returns a view into this storage, so
// setting another key invalidates views handed out before.
std::string& TestKey() {
    static std::string key;
    return key;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Negative, so that FromHex can tell a character that is no hex digit from the digit 0.
    return -1;
}

// The few OpenSSL functions a check needs, looked up when the first download is
// checked: the library is large, and most sessions never check a signature.
struct CryptoFunctions {
    // decltype takes each pointer's type from the OpenSSL header without calling the function, so
    // the program needs no link to the library for it.
    decltype(&EVP_PKEY_new_raw_public_key) NewRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) FreeKey = nullptr;
    decltype(&EVP_MD_CTX_new) NewContext = nullptr;
    decltype(&EVP_MD_CTX_free) FreeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) VerifyInit = nullptr;
    decltype(&EVP_DigestVerify) DigestVerify = nullptr;
    decltype(&EVP_Digest) Digest = nullptr;
    decltype(&EVP_sha256) Sha256 = nullptr;

    // A single missing symbol makes the whole table unusable, so callers need not test each
    // pointer.
    bool Complete() const {
        return NewRawPublicKey && FreeKey && NewContext && FreeContext && VerifyInit && DigestVerify && Digest &&
               Sha256;
    }
};

template <class F>
void Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
}

// Null when the library cannot be loaded: every check then fails.
const CryptoFunctions* Crypto() {
    // The initializer runs once, even with several threads, and its result is kept: a failed load
    // is not tried again in this process. The library stays open because the pointers lead into
    // it.
    static const CryptoFunctions* const loaded = []() -> const CryptoFunctions* {
        // The library the program was built against, by its soname from the system's library folders.
        const std::string soname = "libcrypto.so." + std::to_string(OPENSSL_SHLIB_VERSION);
        void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return nullptr;
        static CryptoFunctions functions;
        Resolve(library, "EVP_PKEY_new_raw_public_key", functions.NewRawPublicKey);
        Resolve(library, "EVP_PKEY_free", functions.FreeKey);
        Resolve(library, "EVP_MD_CTX_new", functions.NewContext);
        Resolve(library, "EVP_MD_CTX_free", functions.FreeContext);
        Resolve(library, "EVP_DigestVerifyInit", functions.VerifyInit);
        Resolve(library, "EVP_DigestVerify", functions.DigestVerify);
        Resolve(library, "EVP_Digest", functions.Digest);
        Resolve(library, "EVP_sha256", functions.Sha256);
        return functions.Complete() ? &functions : nullptr;
    }();
    return loaded;
}

} // namespace

// Each pair of digits makes one byte: "4d" gives 4 * 16 + 13 = 77. One bad digit discards the
// bytes already read, so no partial key or signature comes back.
std::string FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return {};
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = HexValue(hex[i]);
        int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // A plain char may be signed; without the cast a byte above 127 could give a negative
        // index into Digits.
        const auto c = static_cast<unsigned char>(byte);
        hex.push_back(Digits[c >> 4]);
        hex.push_back(Digits[c & 15]);
    }
    return hex;
}

std::string_view PublicKey() {
    static const std::string builtIn = FromHex(ReleaseKeyHex);
    return TestKey().empty() ? std::string_view(builtIn) : std::string_view(TestKey());
}

void SetPublicKeyForTests(std::string_view rawKey) {
    TestKey() = std::string(rawKey);
}

bool Verify(std::string_view publicKey, std::string_view data, std::string_view signature) {
    // The lengths are checked first, so an empty result of FromHex, for a key or a signature,
    // fails here before the library is loaded.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    const CryptoFunctions* crypto = Crypto();
    if (crypto == nullptr)
        return false;
    // The deleter is the loaded function pointer, so the key is freed on every return path. The
    // context below is declared later and so is freed before the key.
    std::unique_ptr<EVP_PKEY, decltype(crypto->FreeKey)> key(
        crypto->NewRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()),
                                publicKey.size()),
        crypto->FreeKey);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(crypto->FreeContext)> context(crypto->NewContext(), crypto->FreeContext);
    // The digest argument is null because Ed25519 does its own hashing and takes the message in
    // one piece.
    if (!context || crypto->VerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a valid signature; OpenSSL may also return a negative value for an error, which
    // must not count as true.
    return crypto->DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                                data.size()) == 1;
}

std::string Sha256(std::string_view data) {
    const CryptoFunctions* crypto = Crypto();
    if (crypto == nullptr)
        return {};
    // The buffer already has the full digest size, as OpenSSL writes straight into it; the length
    // check below confirms that all 32 bytes were filled.
    std::string digest(32, '\0');
    unsigned int length = 0;
    if (crypto->Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(digest.data()), &length,
                       crypto->Sha256(), nullptr) != 1 ||
        length != digest.size())
        return {};
    return digest;
}

} // namespace ReleaseSignature

} // namespace vorda
