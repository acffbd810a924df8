/*
 * Finds, strips, assigns and checks the markers of captions. Assigning works across calls:
 * WithFreeMnemonic adds each character it picks to the caller's string, so captions shown together
 * are made one after another with the same string. ASCII letters are compared in lower case.
 */
#include "base/Mnemonics.h"

#include <map>

namespace vorda {

namespace {

// Bytes of the UTF-8 sequence that starts with lead.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string MnemonicOf(std::string_view caption) {
    // A '&' in last place has nothing to mark, so the loop stops before it.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            // Without this step the second ampersand of "R&&D" would be taken as marking D.
            ++i;
            continue;
        }
        // A '&' before a space ends the search; later markers do not count.
        if (caption[i + 1] == ' ')
            return {};
        const size_t length = SequenceLength(static_cast<unsigned char>(caption[i + 1]));
        std::string marked(caption.substr(i + 1, length));
        if (marked.size() == 1)
            marked[0] = Lower(marked[0]);
        return marked;
    }
    return {};
}

std::string WithoutMnemonic(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    // A single '&' at the very end is shown as it is.
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // "&&" keeps the second; "&x" keeps x
        shown += caption[i];
    }
    return shown;
}

std::string WithFreeMnemonic(std::string_view text, std::string& taken) {
    // taken must hold lower-case letters, as the character is lowered before the lookup.
    const auto free = [&](size_t i) {
        return IsAsciiLetterOrDigit(text[i]) && taken.find(Lower(text[i])) == std::string::npos;
    };
    size_t chosen = std::string_view::npos;
    // With "s" taken, "Save as" passes over its S and becomes "Save &as".
    for (size_t i = 0; i < text.size() && chosen == std::string_view::npos; ++i)
        if ((i == 0 || text[i - 1] == ' ') && free(i))
            chosen = i;
    for (size_t i = 0; i < text.size() && chosen == std::string_view::npos; ++i)
        if (free(i))
            chosen = i;
    std::string caption;
    caption.reserve(text.size() + 2);
    // The chosen place holds a letter or digit, so a marker and a doubled ampersand never meet at
    // one character.
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == chosen)
            caption += '&';
        if (text[i] == '&')
            caption += '&';
        caption += text[i];
    }
    if (chosen != std::string_view::npos)
        taken += Lower(text[chosen]);
    return caption;
}

std::vector<std::string> MnemonicProblems(const std::vector<std::string>& captions) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> firstWith; // marked character -> the caption that has it
    for (const std::string& caption : captions) {
        const std::string marked = MnemonicOf(caption);
        if (marked.empty()) {
            problems.push_back("\"" + caption + "\" has no mnemonic");
            continue;
        }
        // emplace leaves an existing entry alone, so a third caption with the same character is
        // reported against the first one too.
        const auto [first, isNew] = firstWith.emplace(marked, caption);
        if (!isNew)
            problems.push_back("\"" + first->second + "\" and \"" + caption + "\" share the mnemonic " + marked);
    }
    return problems;
}

} // namespace vorda
