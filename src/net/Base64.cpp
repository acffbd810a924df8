/*
 * Encodes bytes as Base64 text, three input bytes to four output characters, each taken from the
 * alphabet by a six-bit index.
 */
#include "net/Base64.h"

namespace vorda {

std::string Base64Encode(std::string_view text) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    text = text.substr(0, text.find('\0'));
    std::string out;
    // Three bytes, or a shorter tail, become four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((text.size() + 2) / 3 * 4);
    const auto byte = [text](size_t k) -> unsigned { return static_cast<unsigned char>(text[k]); };
    size_t i = 0;
    for (; i + 3 <= text.size(); i += 3) {
        const unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += Alphabet[v >> 6 & 63];
        out += Alphabet[v & 63];
    }
    const size_t rest = text.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: "M" (77) gives indexes 19 and 16, so "TQ==".
        unsigned v = byte(i) << 16;
        if (rest == 2)
            v |= byte(i + 1) << 8;
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += rest == 2 ? Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace vorda
