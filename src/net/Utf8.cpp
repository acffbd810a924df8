#include "net/Utf8.h"

#include <cstdint>
#include <cstring>

namespace vorda {

namespace {

constexpr char16_t Replacement = 0xFFFD;

// Writes the code point's units at out; returns the position after them.
char16_t* Append(char16_t* out, uint32_t code) {
    if (code < 0x10000) {
        *out++ = static_cast<char16_t>(code);
    } else {
        code -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
    return out;
}

} // namespace

std::u16string Utf8ToWide(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const void* nul = std::memchr(bytes, 0, text.size());
    const std::size_t size =
        nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes) : text.size();

    // Never more units than bytes: a pair of units takes four bytes.
    std::u16string wide(size, u'\0');
    char16_t* out = wide.data();
    for (std::size_t at = 0; at < size;) {
        const uint32_t lead = bytes[at++];
        if (lead < 0x80) {
            *out++ = static_cast<char16_t>(lead);
            continue;
        }
        // The lead byte gives the length and the range of the first
        // continuation byte, which rules out overlong forms, surrogates and
        // code points past U+10FFFF (the well-formed sequences of Unicode's
        // table 3-7).
        std::size_t more = 0;
        uint32_t code = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            *out++ = Replacement;
            continue;
        }
        bool whole = true;
        for (; more > 0; --more) {
            if (at == size || bytes[at] < low || bytes[at] > high) {
                // This byte is not part of the sequence: it is read again on its own.
                whole = false;
                break;
            }
            code = (code << 6) | (bytes[at++] & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (whole) {
            out = Append(out, code);
        } else {
            *out++ = Replacement;
        }
    }
    wide.resize(static_cast<std::size_t>(out - wide.data()));
    return wide;
}

int Utf8Bytes(char32_t code, char (&bytes)[4]) {
    const auto byte = [](uint32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
    if (code < 0x80) {
        bytes[0] = byte(code);
        return 1;
    }
    if (code < 0x800) {
        bytes[0] = byte(0xC0 | (code >> 6));
        bytes[1] = byte(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        bytes[0] = byte(0xE0 | (code >> 12));
        bytes[1] = byte(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = byte(0x80 | (code & 0x3F));
        return 3;
    }
    bytes[0] = byte(0xF0 | (code >> 18));
    bytes[1] = byte(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = byte(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = byte(0x80 | (code & 0x3F));
    return 4;
}

} // namespace vorda
