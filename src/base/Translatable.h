#pragma once

// Texts shown to the user that are made by code without the toolkit. Such code cannot look a
// translation up: the text stays English here, the translation tools find it by
// QT_TRANSLATE_NOOP, and the window that shows it translates it in the same context
// (QCoreApplication::translate; see platform/TranslatedText.h). The macro's definition is the
// toolkit's own, so either header may come first.

#include <optional>
#include <span>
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
    // When values may be texts made from marked patterns too: their context and patterns.
    const char* ValueContext = nullptr;
    std::span<const char* const> ValuePatterns = {};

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

// The values FillIn put into pattern to make text, in the order of their numbers; nullopt when
// text was not made from pattern. A value runs to the first place where the pattern's next fixed
// part follows; the last one to where the pattern's end fits.
inline std::optional<std::vector<std::string>> ValuesIn(std::string_view pattern, std::string_view text) {
    std::vector<std::string> values;
    std::size_t at = 0; // in text
    std::size_t i = 0;  // in pattern
    int pending = -1;   // the number of a value not yet ended
    const auto fixedUntil = [&](std::size_t from) {
        std::size_t end = from;
        while (end < pattern.size() &&
               !(pattern[end] == '%' && end + 1 < pattern.size() && pattern[end + 1] >= '1' && pattern[end + 1] <= '9'))
            ++end;
        return end;
    };
    const auto keep = [&](int number, std::string value) {
        const auto index = static_cast<std::size_t>(number - 1);
        if (values.size() <= index)
            values.resize(index + 1);
        values[index] = std::move(value);
    };
    while (i <= pattern.size()) {
        const std::size_t end = fixedUntil(i);
        const std::string_view fixed = pattern.substr(i, end - i);
        const bool last = end == pattern.size();
        if (pending < 0) {
            if (text.substr(at, fixed.size()) != fixed)
                return std::nullopt;
            at += fixed.size();
        } else {
            std::size_t found;
            if (last) {
                if (text.size() < at + fixed.size() || text.substr(text.size() - fixed.size()) != fixed)
                    return std::nullopt;
                found = text.size() - fixed.size();
            } else {
                found = fixed.empty() ? at : text.find(fixed, at);
                if (found == std::string_view::npos)
                    return std::nullopt;
            }
            keep(pending, std::string(text.substr(at, found - at)));
            at = found + fixed.size();
        }
        if (last)
            return at == text.size() ? std::optional(values) : std::nullopt;
        pending = pattern[end + 1] - '0';
        i = end + 2;
    }
    return std::nullopt;
}

inline std::string UserText::English() const {
    return FillIn(Pattern, Values);
}

} // namespace vorda
