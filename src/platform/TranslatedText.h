#pragma once

// The translations of texts made by code without the toolkit (see base/Translatable.h).

#include "base/Translatable.h"

#include <QCoreApplication>
#include <QString>

#include <span>

namespace vorda {

// The fixed text in the language shown; the text itself when it has no translation (as a text
// that was made with values in it has none).
inline QString Translated(const char* context, const std::string& text) {
    return QCoreApplication::translate(context, text.c_str());
}

// A text made by FillIn from one of the patterns (all marked in context) in the language shown: the
// pattern's translation with the values, each shown the same way; a fixed text as Translated does.
// Patterns are looked for inside values a few levels deep: a text from a server may nest one
// pattern in another any number of times.
inline QString TranslatedFromPatterns(const char* context, const std::string& text,
                                      std::span<const char* const> patterns, int levels = 4) {
    for (const char* pattern : patterns) {
        if (levels <= 0)
            break;
        if (const std::optional<std::vector<std::string>> values = ValuesIn(pattern, text)) {
            std::vector<std::string> shown;
            for (const std::string& value : *values)
                shown.push_back(TranslatedFromPatterns(context, value, patterns, levels - 1).toStdString());
            return QString::fromStdString(FillIn(QCoreApplication::translate(context, pattern).toStdString(), shown));
        }
    }
    return Translated(context, text);
}

// The pattern in the language shown, filled in with the values (each shown in the language too
// when the text names their context and patterns).
inline QString Translated(const UserText& text) {
    std::vector<std::string> values = text.Values;
    if (text.ValueContext != nullptr)
        for (std::string& value : values)
            value = TranslatedFromPatterns(text.ValueContext, value, text.ValuePatterns).toStdString();
    return QString::fromStdString(
        FillIn(QCoreApplication::translate(text.Context, text.Pattern).toStdString(), values));
}

// A text put together from marked words ("2 Days, 1 Hour", "3 Jan") in the language shown: the
// whole text when it has a translation, else each of its words.
inline QString TranslatedWords(const char* context, const std::string& text) {
    const QString whole = Translated(context, text);
    if (whole != QLatin1String(text.c_str()))
        return whole;
    QString shown;
    std::string word;
    const auto endWord = [&] {
        if (!word.empty())
            shown += Translated(context, word);
        word.clear();
    };
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += c;
            continue;
        }
        endWord();
        shown += QLatin1Char(c);
    }
    endWord();
    return shown;
}

// A span of time made by DurationText in the language shown.
inline QString TranslatedDuration(const std::string& text) {
    return TranslatedWords("vorda::Duration", text);
}

} // namespace vorda
