/*
 * Checks a text format of words and quoted strings: writers append to a TokenWriter, and readers
 * take their part from a TokenReader. The tests climb from quoted strings, words and numbers to
 * time and date groups, then to font and note blocks built from them. A reader has to stop right
 * behind its own part, because the next one starts there, so several tests read one word more. A
 * word that is no number reads as 0, but time and date parts out of range throw ConvertError.
 */
#include "base/Tokens.h"
#include "base/AnsiText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vorda {

namespace {

std::string Quoted(std::u16string_view text) {
    TokenWriter out;
    WriteQuoted(out, text);
    return out.Text();
}

TEST(WriteQuoted, EscapesExactly) {
    const struct {
        std::u16string Text;
        std::string Written;
    } cases[] = {
        {u"", "\"\""},
        {u"a&b", "\"a&#38;b\""},
        {u"say \"hi\"", "\"say &#34;hi&#34;\""},
        {u"a\r\nb", "\"a&#13;&#10;b\""},
        {u"caf\u00e9", "\"caf&#233;\""},
        {u"\u4e2d", "\"&#20013;\""},
        {u"\u0080\u0081", "\"\x80&#129;\""},
        {u"tab\there ~", "\"tab\there ~\""},
        {u"\U0001F600", "\"&#55357;&#56832;\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        EXPECT_EQ(Quoted(c.Text), c.Written);
    }
}

TEST(WriteQuoted, CutsLongTextAtTheByteLimit) {
    const std::string plain = Quoted(std::u16string(10000, u'x'));
    // With its two quotes the plain text takes 8183 bytes.
    EXPECT_EQ(plain, "\"" + std::string(8181, 'x') + "\"");

    // Escapes may run past the limit by one escape, never beyond 8190 bytes in all.
    const std::string escaped = Quoted(std::u16string(10000, u'\u4e2d'));
    // One escape, &#20013;, takes 8 bytes. 1022 of them make 8176, below 8181, so one more is
    // written: 1023 * 8 + 2 = 8186 bytes, the only size within these bounds that holds whole
    // escapes.
    EXPECT_LE(escaped.size(), 8190u);
    EXPECT_GE(escaped.size(), 8183u);
    TokenReader in(escaped);
    const std::u16string back = ReadQuoted(in);
    // A cut inside an escape would show up here as a wrong last character.
    EXPECT_EQ(back, std::u16string(back.size(), u'\u4e2d'));
    EXPECT_EQ(back.size(), (escaped.size() - 2) / 8);
}

TEST(ReadQuoted, ReadsBackWhatWasWritten) {
    const std::u16string texts[] = {
        u"",
        u"a&b",
        u"\"quoted\"",
        u"line\nbreak\r",
        u"\u00e9\u4e2d\u0080\u00ff",
        u"\U0001F600 & more",
        std::u16string(1, u'\0') + u"nul",
        u"  leading and trailing  ",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(WideToAnsi(text));
        // The word behind the string proves that reading stopped at the closing quote.
        TokenReader in(Quoted(text) + " next");
        EXPECT_EQ(ReadQuoted(in), text);
        EXPECT_EQ(ReadWord(in), "next");
    }
}

TEST(ReadQuoted, OddInput) {
    const struct {
        const char* Name;
        std::string Input;
        std::u16string Text;
        std::string NextWord; // what the caller's word loop sees afterwards
    } cases[] = {
        {"words before the quote are lost", "Key junk \"value\" after", u"value", "after"},
        {"lone ampersand ends the string", "\"Tom & Jerry\" after", u"Tom ", "Jerry\""},
        {"end of file inside the string", "\"unfinished", u"unfinished", ""},
        {"no quote at all", "just words", u"", ""},
        {"code kept modulo 65536", "\"&#65601;\"", u"A", ""},
        {"end of file inside an escape", "\"ab&#66", u"abB", ""},
        {"escape without digits", "\"&#;x\"", std::u16string(1, u'\0') + u"x", ""},
        {"very long escape", "\"&#" + std::string(5000, '9') + ";\" w", std::u16string(1, char16_t(0xFFFF)), "w"},
        {"raw UTF-8 bytes", "\"caf\xc3\xa9 \xe4\xb8\xad\"", u"caf\u00e9 \u4e2d", ""},
        {"raw byte that is not UTF-8", "\"\xe9t\xe9\"", u"\u00e9t\u00e9", ""},
        {"CR LF inside the string", "\"a\r\nb\"", u"a\r\nb", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TokenReader in(c.Input);
        EXPECT_EQ(ReadQuoted(in), c.Text);
        EXPECT_EQ(ReadWord(in), c.NextWord);
    }
}

// Words are not cut at a buffer size: 100000 characters come back whole. At the end a further read
// gives an empty word, which a caller's loop can take as its sign to stop.
TEST(ReadWord, SplitsOnEveryWhitespace) {
    const std::string longWord(100000, 'k');
    TokenReader in(" \tAlpha\r\nBeta\v\fGamma\n" + longWord + "\r\n");
    EXPECT_EQ(ReadWord(in), "Alpha");
    EXPECT_EQ(ReadWord(in), "Beta");
    EXPECT_EQ(ReadWord(in), "Gamma");
    EXPECT_EQ(ReadWord(in), longWord);
    EXPECT_EQ(ReadWord(in), "");
    EXPECT_TRUE(in.AtEnd());
}

// The whole word is used up but only its leading number counts, so 42abc is 42 and abc is 0. A
// number too large for a long stops at LONG_MAX.
TEST(ReadInt, FollowsAtol) {
    const struct {
        std::string Word;
        long Value;
    } cases[] = {
        {"42", 42}, {"42abc", 42}, {"abc", 0}, {"-2147483640", -2147483640L},
        {"+7", 7},  {"-", 0},      {"", 0},    {"99999999999999999999999", LONG_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        TokenReader in(c.Word);
        EXPECT_EQ(ReadInt(in), c.Value);
    }
}

// As with ReadInt, a word that does not start with a number is 0. Exponents are understood, so 1e3
// is 1000.
TEST(ReadReal, FollowsAtof) {
    const struct {
        std::string Word;
        double Value;
    } cases[] = {
        {"1.5", 1.5}, {"-0.25x", -0.25}, {"1e3", 1000.0}, {"abc", 0.0}, {"", 0.0}, {"7", 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        TokenReader in(c.Word);
        EXPECT_DOUBLE_EQ(ReadReal(in), c.Value);
    }
}

TEST(TimeAndDate, WrittenGroupsComposeBackToTheValue) {
    // 1899-12-29 less 6 hours is -1 - 0.25 = -1.25, so composing must subtract the time on
    // negative days. Adding it would give -0.75.
    const DateTime values[] = {
        EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999), EncodeDate(1899, 12, 30),
        EncodeDate(2006, 7, 1) + EncodeTime(12, 30, 15, 500),  EncodeDate(9999, 12, 31) + EncodeTime(0, 0, 1, 0),
        EncodeDate(1899, 12, 29) - EncodeTime(6, 0, 0, 0), // before day 0 the time counts away from zero
        EncodeDate(1, 1, 1) - EncodeTime(23, 59, 59, 999),
    };
    for (const DateTime value : values) {
        SCOPED_TRACE(value.Days());
        TokenWriter out;
        WriteTime(out, value);
        WriteDate(out, value);
        TokenReader in(out.Text());
        // The time comes first in the text, so it is read into a variable beforehand. With both
        // reads as arguments of one call, their order would be unspecified.
        const double time = ReadTime(in);
        // A millisecond is about 1.2e-8 days, so this tolerance would reveal the loss of a single
        // one.
        EXPECT_NEAR(ComposeDateTime(ReadDate(in), time).Days(), value.Days(), 1e-9);
    }
    TokenWriter out;
    WriteTime(out, EncodeDate(2006, 7, 1) + EncodeTime(12, 30, 15, 500));
    WriteDate(out, EncodeDate(2006, 7, 1));
    // A space follows the last number of a group too, so groups can be joined without a separator.
    EXPECT_EQ(out.Text(), "12 30 15 500 2006 7 1 ");
}

// The reader refuses such groups, so the writer never makes them.
TEST(TimeAndDate, ValueThatIsNoDateIsWrittenAsDayZero) {
    // -700000 lies before day -693593, the first of year 1, and the third value is one day past
    // year 9999. Time and date fall back together, to midnight of day 0.
    for (const DateTime value :
         {DateTime(345e12), DateTime(-700000.0), EncodeDate(9999, 12, 31) + 1, DateTime(std::nan(""))}) {
        SCOPED_TRACE(value.Days());
        TokenWriter out;
        WriteTime(out, value);
        WriteDate(out, value);
        EXPECT_EQ(out.Text(), "0 0 0 0 1899 12 30 ");
    }
}

// Numbers that make no time or date raise ConvertError with the text for their kind. Empty input
// is an error for a date, unlike for a plain number, which would read as 0.
TEST(TimeAndDate, OutOfRangeRaisesTheConversionError) {
    const struct {
        std::string Input;
        bool IsTime;
        const char* Message;
    } cases[] = {
        {"24 0 0 0", true, kInvalidTimeEncode},   {"0 60 0 0", true, kInvalidTimeEncode},
        {"0 0 60 0", true, kInvalidTimeEncode},   {"0 0 0 1000", true, kInvalidTimeEncode},
        {"-1 0 0 0", true, kInvalidTimeEncode},   {"2023 2 29", false, kInvalidDateEncode},
        {"2024 13 1", false, kInvalidDateEncode}, {"0 1 1", false, kInvalidDateEncode},
        {"", false, kInvalidDateEncode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input);
        TokenReader in(c.Input);
        try {
            if (c.IsTime)
                ReadTime(in);
            else
                ReadDate(in);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

// Italic and Underline stay unset, so the sample has styles of both states.
FontDef SampleFont() {
    FontDef font;
    font.Name = "Liberation Sans \u00e9";
    font.Size = 12;
    font.Color = -2147483640;
    font.Bold = true;
    font.StrikeOut = true;
    return font;
}

// The Font and End lines carry the given indent, and the fields between them stand one space
// deeper. A style is a bare word that is written only when it is set.
TEST(FontBlock, WrittenLayout) {
    TokenWriter out;
    WriteFontBlock(out, " ", "Font", SampleFont());
    EXPECT_EQ(out.Text(), " Font\n"
                          "  Name \"Liberation Sans &#233;\"\n"
                          "  Size 12\n"
                          "  Color -2147483640\n"
                          "  Bold\n"
                          "  StrikeOut\n"
                          " End\n");
}

// Reading starts behind the word Font. A style that is not named is switched off, so Bold and
// StrikeOut of the starting font are cleared, whereas a missing Name or Color keeps its old value.
TEST(FontBlock, ReadSetsExactlyTheNamedStyles) {
    const struct {
        const char* Name;
        std::string Block;
        FontDef Expected;
    } cases[] = {
        {"written block reads back", " Name \"Liberation Sans &#233;\" Size 12 Color -2147483640 Bold StrikeOut End",
         SampleFont()},
        {"no styles clears them; other fields kept", " Size 12 End",
         [] {
             FontDef f = SampleFont();
             f.Bold = f.StrikeOut = false;
             return f;
         }()},
        {"unknown words skipped, end of file ends the block", " Weight 700 Italic Underline",
         [] {
             FontDef f = SampleFont();
             f.Bold = f.StrikeOut = false;
             f.Italic = f.Underline = true;
             return f;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FontDef font = SampleFont();
        // The third block has no End, so After is skipped there as one more unknown word.
        TokenReader in(c.Block + " After");
        ReadFontBlock(in, font);
        EXPECT_EQ(font, c.Expected);
    }
}

// The font is left out when it equals the default and is not forced. A reader must therefore begin
// with that same default font to get the note back.
TEST(NoteBlock, FontWrittenOnlyWhenForcedOrDifferent) {
    NoteDef note;
    note.Text = u"Buy milk & eggs";
    note.Color = 0xFFFF80;
    note.Font = SampleFont();
    const FontDef same = SampleFont();
    FontDef other = SampleFont();
    other.Italic = true;

    const std::string head = "  AttachNote\n"
                             "   Text \"Buy milk &#38; eggs\"\n"
                             "   Color 16777088\n";
    const std::string font = "   Font\n"
                             "    Name \"Liberation Sans &#233;\"\n"
                             "    Size 12\n"
                             "    Color -2147483640\n"
                             "    Bold\n"
                             "    StrikeOut\n"
                             "   End\n";
    // DefaultFont points at the locals above, which outlive this table.
    const struct {
        bool Force;
        const FontDef* DefaultFont;
        std::string Written;
    } cases[] = {
        {false, &same, head + "  End\n"},
        {true, &same, head + font + "  End\n"},
        {false, &other, head + font + "  End\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        TokenWriter out;
        WriteNoteBlock(out, "  ", "AttachNote", note, c.Force, *c.DefaultFont);
        EXPECT_EQ(out.Text(), c.Written);

        // Read from a note that starts with the default font, as the settings reader does.
        TokenReader in(out.Text());
        // ReadNoteBlock starts behind the block's name, so the caller has to read that word first.
        ASSERT_EQ(ReadWord(in), "AttachNote");
        NoteDef back;
        back.Font = *c.DefaultFont;
        ReadNoteBlock(in, back);
        EXPECT_EQ(back.Text, note.Text);
        EXPECT_EQ(back.Color, note.Color);
        // In the first case no Font block was written, so the font set before reading stays.
        EXPECT_EQ(back.Font, c.Force || c.DefaultFont == &other ? note.Font : *c.DefaultFont);
        // Nothing but white space may be left behind the note's End.
        EXPECT_TRUE(in.AtEnd() || ReadWord(in).empty());
    }
}

// Size is no word of a note block, so it and its 3 are skipped, as is the loose string, and the
// font is untouched. Color behind them is still found. There is no End, so the end of the text
// closes the block.
TEST(NoteBlock, UnnamedFieldsKeepTheCallersValues) {
    NoteDef note;
    note.Text = u"keep";
    note.Color = 5;
    TokenReader in("Size 3 \"loose\" Color 7");
    ReadNoteBlock(in, note);
    EXPECT_EQ(note.Text, u"keep");
    EXPECT_EQ(note.Color, 7);
    EXPECT_EQ(note.Font, FontDef{});
}

TEST(TokenReader, OpensFilesInBinaryModeOrNotAtAll) {
    EXPECT_FALSE(TokenReader::OpenFile("/nonexistent/vorda/file.ini").has_value());
    // On Linux a directory can be opened for reading although it has no bytes to read, so a
    // successful open alone is not enough.
    EXPECT_FALSE(TokenReader::OpenFile("/").has_value());
    // The process id in the name keeps test processes that run at the same time from sharing the
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("vorda-tokens-" + std::to_string(::getpid()));
    { std::ofstream(path, std::ios::binary) << "A\r\n\"x\x1ay\""; }
    auto in = TokenReader::OpenFile(path.string());
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(ReadWord(*in), "A");
    // The byte 0x1A, which text mode on some systems takes as the end of the file, is ordinary
    // text here.
    EXPECT_EQ(ReadQuoted(*in), u"x\x1ay");
    std::filesystem::remove(path);
}

} // namespace

} // namespace vorda
