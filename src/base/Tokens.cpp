/*
 * Reads and writes a text format of words parted by white space, quoted strings, and blocks closed
 * by "End". Readers consume one shared TokenReader, so values must be read in the order they were
 * written. Input that runs out gives empty words, zeros or shortened text, while ReadTime and
 * ReadDate throw ConvertError for impossible values. Quoted text passes through UTF-16 both ways,
 * with character codes for what cannot stand raw.
 */
#include "base/Tokens.h"

#include "base/AnsiText.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace vorda {

namespace {

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Numbers are read and written with '.' whatever the user's locale is.
locale_t CLocale() {
    // Made on the first call and kept for the rest of the run.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

} // namespace

std::optional<TokenReader> TokenReader::OpenFile(const std::string& path, int* error) {
    int ignored = 0;
    int& failure = error != nullptr ? *error : ignored;
    failure = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        failure = errno;
        return std::nullopt;
    }
    // Cleared so that a number left by some earlier call is not taken for the cause of a read
    // failure.
    errno = 0;
    std::string bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0; // a folder, or a read error
    // Saved before fclose, which may change errno.
    const int number = errno;
    std::fclose(file);
    if (failed) {
        // EIO stands in when the stream reports an error but errno was not set.
        failure = number != 0 ? number : EIO;
        return std::nullopt;
    }
    return TokenReader(std::move(bytes));
}

void TokenWriter::Printf(const char* format, ...) {
    // This changes the locale of the calling thread alone, until the last line puts the previous
    // one back.
    const locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // write.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        const size_t at = Bytes.size();
        // vsnprintf also writes a closing zero, so one more byte is made and then cut off: "12 "
        // takes 4 bytes and leaves 3.
        Bytes.resize(at + static_cast<size_t>(length) + 1);
        std::vsnprintf(Bytes.data() + at, static_cast<size_t>(length) + 1, format, args);
        Bytes.resize(at + static_cast<size_t>(length));
    }
    va_end(args);
    uselocale(previous);
}

// Stops at the white space after the word without consuming it. An empty word means the input has
// ended, which the block readers rely on to stop when "End" is missing.
std::string ReadWord(TokenReader& in) {
    while (IsSpace(in.Peek())) {
        in.Get();
    }
    std::string word;
    while (!in.AtEnd() && !IsSpace(in.Peek())) {
        word.push_back(static_cast<char>(in.Get()));
    }
    return word;
}

// A word that does not begin with a number gives 0, as does the end of the input; "12ab" gives 12.
// Callers cannot tell such a 0 from a written one.
long ReadInt(TokenReader& in) {
    const std::string word = ReadWord(in);
    return std::strtol(word.c_str(), nullptr, 10); // atol, but saturating instead of undefined
}

double ReadReal(TokenReader& in) {
    const std::string word = ReadWord(in);
    return strtod_l(word.c_str(), nullptr, CLocale());
}

std::u16string ReadQuoted(TokenReader& in) {
    // Whatever stands before the opening quote is dropped. If no quote comes, the rest of the
    // input is used up.
    for (int c = in.Get(); c != '"'; c = in.Get()) {
        if (c < 0) {
            return {};
        }
    }
    std::u16string text;
    for (;;) {
        const int c = in.Get();
        if (c < 0 || c == '"') {
            return text;
        }
        // WriteQuoted escapes the ampersand itself, so one found here has to begin a character
        // code.
        if (c == '&') {
            if (in.Get() != '#') {
                return text;
            }
            // Decimal code up to ';', atol style, kept modulo 65536.
            unsigned code = 0;
            // A sign counts in the first place only. After the first character that is no digit,
            // the rest up to ';' is consumed but ignored: "12x3;" gives 12.
            bool negative = false, digits = true, first = true;
            for (int d = in.Get(); d >= 0 && d != ';'; d = in.Get()) {
                if (first && (d == '-' || d == '+')) {
                    negative = d == '-';
                } else if (digits && d >= '0' && d <= '9') {
                    code = (code * 10 + static_cast<unsigned>(d - '0')) & 0xFFFF;
                } else {
                    digits = false;
                }
                first = false;
            }
            // -1 becomes 0x10000 - 1 = 65535; the mask brings -0 back from 0x10000 to 0.
            text.push_back(static_cast<char16_t>(negative ? (0x10000 - code) & 0xFFFF : code));
        } else if (c >= 0x80) {
            // A run of raw high bytes: UTF-8 when it is, else Latin-1.
            std::string raw(1, static_cast<char>(c));
            // The run is collected before decoding because a UTF-8 character spans several bytes;
            // taken singly, each would come out as a Latin-1 character.
            while (in.Peek() >= 0x80) {
                raw.push_back(static_cast<char>(in.Get()));
            }
            text += AnsiToWide(raw);
        } else {
            text.push_back(static_cast<char16_t>(c));
        }
    }
}

std::string ReadQuotedAnsi(TokenReader& in) {
    return WideToAnsi(ReadQuoted(in));
}

namespace {

// Clamping comes before the narrowing to int, which could otherwise turn a huge number into an
// acceptable one: 4294967297 would become 1. The limits lie far outside what the encoders accept,
// so a clamped value is still refused.
int ReadIntClamped(TokenReader& in) {
    const long v = ReadInt(in);
    return v < -1000000 ? -1000000 : v > 1000000 ? 1000000 : static_cast<int>(v);
}

} // namespace

double ReadTime(TokenReader& in) {
    // Read into locals one by one, since C++ does not fix the order in which the arguments of a
    // call are evaluated.
    const int hour = ReadIntClamped(in);
    const int minute = ReadIntClamped(in);
    const int second = ReadIntClamped(in);
    const int msec = ReadIntClamped(in);
    return EncodeTime(hour, minute, second, msec);
}

DateTime ReadDate(TokenReader& in) {
    const int year = ReadIntClamped(in);
    const int month = ReadIntClamped(in);
    const int day = ReadIntClamped(in);
    return EncodeDate(year, month, day);
}

void ReadFontBlock(TokenReader& in, FontDef& font) {
    // WriteFontBlock names a style only when it is on, so a missing word means off, whatever font
    // held before. Name, Size and Color keep their old values when missing.
    bool bold = false, italic = false, underline = false, strikeOut = false;
    for (std::string word = ReadWord(in); !word.empty() && word != "End"; word = ReadWord(in)) {
        if (word == "Name") {
            font.Name = ReadQuotedAnsi(in);
        } else if (word == "Color") {
            font.Color = static_cast<int32_t>(ReadInt(in));
        } else if (word == "Size") {
            font.Size = static_cast<int>(ReadInt(in));
        } else if (word == "Bold") {
            bold = true;
        } else if (word == "Italic") {
            italic = true;
        } else if (word == "Underline") {
            underline = true;
        } else if (word == "StrikeOut") {
            strikeOut = true;
        }
    }
    font.Bold = bold;
    font.Italic = italic;
    font.Underline = underline;
    font.StrikeOut = strikeOut;
}

void ReadNoteBlock(TokenReader& in, NoteDef& note) {
    for (std::string word = ReadWord(in); !word.empty() && word != "End"; word = ReadWord(in)) {
        if (word == "Text") {
            note.Text = ReadQuoted(in);
        } else if (word == "Font") {
            // The nested call consumes the font's own "End", so the next one seen here closes the
            // note.
            ReadFontBlock(in, note.Font);
        } else if (word == "Color") {
            note.Color = static_cast<int32_t>(ReadInt(in));
        }
    }
}

void WriteQuoted(TokenWriter& out, std::u16string_view text) {
    std::string bytes = "\"";
    for (const char16_t c : text) {
        // Tested before each character, so a code is written whole or not at all. Text past the
        // limit is dropped, and the result may exceed it by one code and the closing quote.
        if (bytes.size() >= QuotedByteLimit) {
            break;
        }
        // Read back raw, a quote would end the text and an ampersand would begin a code. Codes are
        // per UTF-16 unit, so U+1F600 becomes "&#55357;&#56832;", which ReadQuoted joins again.
        if (c > 128 || c == '\n' || c == '\r' || c == '"' || c == '&') {
            bytes += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
        } else {
            bytes.push_back(static_cast<char>(c));
        }
    }
    bytes.push_back('"');
    out.Put(bytes);
}

void WriteQuotedAnsi(TokenWriter& out, std::string_view text) {
    WriteQuoted(out, AnsiToWide(text));
}

namespace {

// A value that is no date (out of range, not finite) is written as day 0 at
// midnight: its groups would be numbers ReadTime and ReadDate refuse.
DateTime Writable(DateTime value) {
    return IsValidDateTime(value) ? value : DateTime();
}

} // namespace

void WriteTime(TokenWriter& out, DateTime value) {
    int hour, minute, second, msec;
    DecodeTime(Writable(value), hour, minute, second, msec);
    // The trailing space keeps the last number apart from whatever is written next.
    out.Printf("%d %d %d %d ", hour, minute, second, msec);
}

void WriteDate(TokenWriter& out, DateTime value) {
    int year, month, day;
    DecodeDate(Writable(value), year, month, day);
    out.Printf("%d %d %d ", year, month, day);
}

void WriteFontBlock(TokenWriter& out, std::string_view prefix, std::string_view name, const FontDef& font) {
    const std::string p(prefix);
    // A string_view need not end in a zero byte, so the name is printed with its length.
    out.Printf("%s%.*s\n", p.c_str(), static_cast<int>(name.size()), name.data());
    out.Printf("%s Name ", p.c_str());
    WriteQuotedAnsi(out, font.Name);
    out.Put('\n');
    out.Printf("%s Size %d\n", p.c_str(), font.Size);
    out.Printf("%s Color %d\n", p.c_str(), font.Color);
    if (font.Bold) {
        out.Printf("%s Bold\n", p.c_str());
    }
    if (font.Italic) {
        out.Printf("%s Italic\n", p.c_str());
    }
    if (font.Underline) {
        out.Printf("%s Underline\n", p.c_str());
    }
    if (font.StrikeOut) {
        out.Printf("%s StrikeOut\n", p.c_str());
    }
    out.Printf("%sEnd\n", p.c_str());
}

void WriteNoteBlock(TokenWriter& out, std::string_view prefix, std::string_view name, const NoteDef& note, bool force,
                    const FontDef& defaultFont) {
    const std::string p(prefix);
    out.Printf("%s%.*s\n", p.c_str(), static_cast<int>(name.size()), name.data());
    out.Printf("%s Text ", p.c_str());
    WriteQuoted(out, note.Text);
    out.Put('\n');
    out.Printf("%s Color %d\n", p.c_str(), note.Color);
    // When the font is left out, ReadNoteBlock does not touch note.Font, so the note must already
    // hold the same default before it is read.
    if (force || !(note.Font == defaultFont)) {
        WriteFontBlock(out, p + " ", "Font", note.Font);
    }
    out.Printf("%sEnd\n", p.c_str());
}

} // namespace vorda
