#include "net/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(Utf8ToWide, DecodesOneUnitPerSequence) {
    const struct {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"plain ASCII", u"plain ASCII"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE2\x82\xAC 5", u"\u20AC 5"},
        {"\xF0\x9F\x98\x80", u"\uF600"}, // low 16 bits of U+1F600
        {"\xE9"
         "ab",
         u"\u8822"},                                       // continuation bytes are not checked
        {"\xC3(", u"h"},                                   // nor here
        {"\xF8\xA0\xC3\xA9\x41", u"\u3A01"},               // five-byte class
        {"\x80\xBF\xFC\xFF", u"\u0080\u00BF\u00FC\u00FF"}, // stray and out-of-class bytes stand for themselves
        {"ok\xE2\x82", u"ok"},                             // cut off by the end
        {"a\xC3\0\xA9"s, u"a"},                            // cut off by a NUL
        {"a\0b"s, u"a"},
        {"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8ToWide(std::string_view(c.in)), c.out);
        EXPECT_EQ(Utf8ToWide(c.in.c_str()), c.out);
    }
    EXPECT_EQ(Utf8ToWide(static_cast<const char*>(nullptr)), u"");
}
