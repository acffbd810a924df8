/*
 * Tidies a typed feed address by trimming blanks and then unwrapping a "feed:" scheme in any
 * letter case.
 */
#include "feeds/FeedAddress.h"

#include <cctype>

namespace vorda {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        // Only the text is folded, so the prefix must be given in lower case; the cast keeps
        // tolower defined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[k])) != prefix[k])
            return false;
    }
    return true;
}

} // namespace

std::string TypedFeedAddress(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (StartsNoCase(text, "feed://"))
        return "http://" + std::string(text.substr(7));
    if (StartsNoCase(text, "feed:")) {
        const std::string_view inner = text.substr(5);
        // Without a web address inside, the text stays whole: "feed:news" keeps its prefix.
        if (StartsNoCase(inner, "http://") || StartsNoCase(inner, "https://"))
            return std::string(inner);
    }
    return std::string(text);
}

} // namespace vorda
