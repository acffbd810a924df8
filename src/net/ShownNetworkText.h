#pragma once

// A network error text in the user's language, for the windows that show one.

#include "net/NetworkTexts.h"
#include "platform/TranslatedText.h"

namespace vorda {

inline QString ShownNetworkText(const std::string& text) {
    return TranslatedFromPatterns(kNetworkTexts, text, kNetworkPatterns);
}

} // namespace vorda
