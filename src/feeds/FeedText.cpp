/*
 * Gathers the text of an XML subtree and checks the scheme of a link; neither function keeps any
 * state.
 */
#include "feeds/FeedText.h"

#include "net/Utf8.h"

#include <cctype>

std::u16string AllText(XML::Node* node) {
    std::u16string text;
    for (XML::Node* at = node; at; at = XML::NextInside(node, at)) {
        if (at->Text) {
            text += Utf8ToWide(static_cast<const char*>(at->Text));
        }
    }
    return text;
}

bool IsWebLink(const std::string& link) {
    const auto starts = [&link](const char* scheme) {
        std::size_t k = 0;
        for (; scheme[k]; ++k) {
            // The length test comes first, so a link shorter than the scheme, such as "http:/",
            // fails here instead of being read past its end.
            if (k >= link.size() || std::tolower(static_cast<unsigned char>(link[k])) != scheme[k]) {
                return false;
            }
        }
        return true;
    };
    return starts("http://") || starts("https://");
}
