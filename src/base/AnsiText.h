#pragma once

#include <string>
#include <string_view>

namespace vorda {

// 8-bit program text is UTF-8; wide text is UTF-16. Invalid UTF-8 bytes are
// taken as the characters U+0080..U+00FF; lone surrogates become U+FFFD.
std::u16string AnsiToWide(std::string_view text);
std::string WideToAnsi(std::u16string_view text);

} // namespace vorda
