#pragma once

#include <string>
#include <string_view>

namespace vorda {

// Standard Base64 with "=" padding and no line breaks, for Basic credentials.
// The input ends at its first NUL, as 8-bit text does.
std::string Base64Encode(std::string_view text);

} // namespace vorda
