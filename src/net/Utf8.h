#pragma once

#include <string>
#include <string_view>

// Feed text arrives as UTF-8 and is shown as 16-bit text. One unit per
// sequence, computed modulo 65,536 from the lead byte's length class without
// checking the continuation bytes (well-formed text up to U+FFFF decodes
// exactly; longer code points keep their low 16 bits). A lead byte outside
// the 2- to 5-byte classes stands for itself. Decoding stops at the first NUL,
// at the end, or at a sequence cut off by either. Null counts as empty.
std::u16string Utf8ToWide(const char* text);
std::u16string Utf8ToWide(std::string_view text);
