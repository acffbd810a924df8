#include "net/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vorda {

using namespace std::string_literals;

TEST(Utf8ToWide, DecodesEveryCodePoint) {
    const struct {
        std::string In;
        std::u16string Out;
    } cases[] = {
        {"plain ASCII", u"plain ASCII"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE2\x82\xAC 5", u"\u20AC 5"},
        {"\xEF\xBF\xBD\xEF\xBB\xBF", u"\uFFFD\uFEFF"},
        // Past the Basic Multilingual Plane: a surrogate pair.
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
        {"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(Utf8ToWide(std::string_view(c.In)), c.Out);
    }
}

// A bad sequence becomes one U+FFFD and never takes the bytes after it.
TEST(Utf8ToWide, ReplacesMalformedSequencesAndResynchronises) {
    const struct {
        std::string In;
        std::u16string Out;
    } cases[] = {
        {"Caf\xE9 cr\xE8me \xE0 Z\xFCrich", u"Caf\uFFFD cr\uFFFDme \uFFFD Z\uFFFDrich"}, // Latin-1 read as UTF-8
        {"\xE9"
         "ab",
         u"\uFFFDab"},
        {"\xC3(", u"\uFFFD("},
        {"\x80\xBF.", u"\uFFFD\uFFFD."},                             // stray continuation bytes
        {"\xC0\xAF\xC1\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},           // overlong forms
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},                     // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                     // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},           // past U+10FFFF
        {"\xF5\xF8\xFC\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}, // never lead bytes
        {"\xF0\x9F\x98"
         "x",
         u"\uFFFDx"}, // one replacement for the cut-off start
        {"\xE2\x82\xE2\x82\xAC", u"\uFFFD\u20AC"},
        {"ok\xE2\x82", u"ok\uFFFD"},  // cut off by the end
        {"a\xC3\0\xA9"s, u"a\uFFFD"}, // cut off by a NUL, where the text ends
        {"a\0b"s, u"a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(Utf8ToWide(std::string_view(c.In)), c.Out);
    }
}

} // namespace vorda
