#pragma once

#include <string>
#include <string_view>

namespace vorda {

// Releases are signed with the project's Ed25519 release key; the program
// holds only the public half and refuses any file whose signature fails.
namespace ReleaseSignature {

// The public half of the release key as 64 hex digits, from ReleaseKey.cpp (the
// program) or a key the tests made (their own build of the program).
extern const char ReleaseKeyHex[];

// The public key (32 raw bytes) every download is checked against. Tests
// replace it through SetPublicKeyForTests.
std::string_view PublicKey();
void SetPublicKeyForTests(std::string_view rawKey); // empty: back to the built-in key

// True when signature (64 raw bytes) is a valid Ed25519 signature of data
// under publicKey (32 raw bytes).
bool Verify(std::string_view publicKey, std::string_view data, std::string_view signature);

// The SHA-256 of data, 32 raw bytes; empty when the library cannot be loaded.
std::string Sha256(std::string_view data);

// Hex digits to bytes; empty when the text is not an even run of hex digits.
std::string FromHex(std::string_view hex);
// Bytes to lower-case hex digits, as signatures and digests travel.
std::string ToHex(std::string_view bytes);

} // namespace ReleaseSignature

} // namespace vorda
