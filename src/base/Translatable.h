#pragma once

// Texts shown to the user that are made by code without the toolkit. Such code cannot look a
// translation up: the text stays English here, the translation tools find it by
// QT_TRANSLATE_NOOP, and the window that shows it translates it in the same context
// (QCoreApplication::translate; see platform/TranslatedText.h). The macro's definition is the
// toolkit's own, so either header may come first.

#include <string>
#include <string_view>
#include <vector>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace vorda {

// The context of the network's and the fetches' fixed error texts.
inline constexpr const char* kNetworkTexts = "vorda::NetworkText";

// A text with values in it: its pattern with %1, %2, ... (marked with QT_TRANSLATE_NOOP in
// Context) and the values, filled in by whoever shows it, in the English pattern or in its
// translation.
struct UserText {
    const char* Context = "";
    const char* Pattern = "";
    std::vector<std::string> Values;

    std::string English() const;
};

// The pattern with each %1 .. %9 that has a value replaced by it; the values' own text is not
// looked at again.
inline std::string FillIn(std::string_view pattern, const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                text += values[index];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

inline std::string UserText::English() const {
    return FillIn(Pattern, Values);
}

} // namespace vorda
