#pragma once

#include <string_view>

namespace vorda {

// The character an HTML character entity name stands for ("eacute" without
// "&" and ";", case as written), or 0 for a name it does not know. Knows the
// 252 names of HTML 4 and "apos".
char32_t HtmlEntityChar(std::string_view name);

} // namespace vorda
