#include "feeds/FeedText.h"

#include "net/Utf8.h"

#include <cctype>

std::u16string AllText(XML::Node* node) {
    std::u16string text;
    if (!node) {
        return text;
    }
    // Pre-order walk without recursion; the parser bounds the depth, a
    // caller's tree need not be bounded.
    for (XML::Node* at = node;;) {
        if (at->Text) {
            text += Utf8ToWide(static_cast<const char*>(at->Text));
        }
        if (at->FirstChild) {
            at = at->FirstChild;
            continue;
        }
        while (at != node && !at->Next) {
            at = at->Parent;
        }
        if (at == node) {
            return text;
        }
        at = at->Next;
    }
}

bool IsWebLink(const std::string& link) {
    const auto starts = [&link](const char* scheme) {
        std::size_t k = 0;
        for (; scheme[k]; ++k) {
            if (k >= link.size() || std::tolower(static_cast<unsigned char>(link[k])) != scheme[k]) {
                return false;
            }
        }
        return true;
    };
    return starts("http://") || starts("https://");
}
