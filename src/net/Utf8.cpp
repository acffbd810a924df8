/*
 * Converts UTF-8 to 16-bit units, one for each sequence. The pointer overload turns null into an
 * empty string and passes the rest to the view overload, which cuts the text at the first NUL and
 * then steps through it by lead byte.
 */
#include "net/Utf8.h"

#include <cstdint>
#include <cstring>

std::u16string Utf8ToWide(const char* text) {
    return text ? Utf8ToWide(std::string_view(text)) : std::u16string();
}

std::u16string Utf8ToWide(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const void* nul = std::memchr(bytes, 0, text.size());
    const std::size_t size =
        nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes) : text.size();

    std::u16string wide;
    wide.reserve(size);
    for (std::size_t at = 0; at < size;) {
        const uint32_t lead = bytes[at];
        const std::size_t length = lead >= 0xC0 && lead <= 0xDF   ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF7 ? 4
                                   : lead >= 0xF8 && lead <= 0xFB ? 5
                                                                  : 1;
        if (length > size - at) {
            break;
        }
        const unsigned char* b = bytes + at;
        uint32_t unit = lead;
        switch (length) {
        case 2:
            // The constant removes both marker parts at once, 0xC0 * 64 + 0x80: C3 A9 gives 0x3169
            // - 0x3080 = 0xE9.
            unit = lead * 64 + b[1] - 0x3080;
            break;
        case 3:
            // Only the continuation markers are subtracted; the lead's marker lies above bit 15
            // and falls to the mask below. E2 82 AC gives 0xE20AC, kept as 0x20AC.
            unit = lead * 4096 + b[1] * 64u + b[2] - 0x2080;
            break;
        case 4:
            unit = b[1] * 4096u + b[2] * 64u + b[3] - 0x2080;
            break;
        case 5:
            unit = b[2] * 4096u + b[3] * 64u + b[4] - 0x2080;
            break;
        }
        wide.push_back(static_cast<char16_t>(unit & 0xFFFF));
        at += length;
    }
    return wide;
}
