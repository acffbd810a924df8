#pragma once

#include <string>
#include <string_view>

namespace vorda {

// Feed text arrives as UTF-8 and is shown as 16-bit text (UTF-16: a
// character past U+FFFF becomes a surrogate pair). A malformed sequence (a
// stray continuation byte, a lead byte without its continuation bytes, an
// overlong form, a surrogate, a code point past U+10FFFF) becomes one U+FFFD
// for its longest valid-looking start, and decoding resumes at the next byte
// that is not part of it, so the text after a bad byte is never lost.
// Decoding stops at the first NUL or at the end.
std::u16string Utf8ToWide(std::string_view text);

// The UTF-8 bytes of a code point (at most U+10FFFF, not a surrogate): their
// count, 1 to 4.
int Utf8Bytes(char32_t code, char (&bytes)[4]);

} // namespace vorda
