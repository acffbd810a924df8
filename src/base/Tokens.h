#pragma once

// Reader and writer of the tokens every text file of the program is made of:
// whitespace-separated words, double-quoted strings with &#N; escapes, numbers,
// time and date groups, and font and note blocks ending in "End".

#include "base/DateTime.h"
#include "base/FontDef.h"
#include "base/NoteDef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorda {

// Bytes of one file, read front to back. Files are read whole in binary mode.
class TokenReader final {
public:
    explicit TokenReader(std::string bytes)
        : Bytes(std::move(bytes)) {}
    // Empty when the file cannot be opened or read; then error (when given) holds the errno value.
    static std::optional<TokenReader> OpenFile(const std::string& path, int* error = nullptr);

    bool AtEnd() const { return Pos >= Bytes.size(); }
    int Get() { return AtEnd() ? -1 : static_cast<unsigned char>(Bytes[Pos++]); }
    int Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(Bytes[Pos]); }
    size_t Position() const { return Pos; }
    // The bytes from..to (positions as Position gives them).
    std::string_view Text(size_t from, size_t to) const {
        return std::string_view(Bytes).substr(from, to > from ? to - from : 0);
    }
    const std::string& Text() const { return Bytes; }

private:
    std::string Bytes;
    size_t Pos = 0;
};

// Output of one file, collected in memory and written at once (see WriteFileAtomically).
class TokenWriter final {
public:
    void Put(std::string_view text) { Bytes.append(text); }
    void Put(char c) { Bytes.push_back(c); }
    // printf-style; the result is appended.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& Text() const { return Bytes; }

private:
    std::string Bytes;
};

// Next word, or empty at end of file.
std::string ReadWord(TokenReader& in);
// atol / atof of the next word; 0 at end of file.
long ReadInt(TokenReader& in);
double ReadReal(TokenReader& in);
std::u16string ReadQuoted(TokenReader& in);
std::string ReadQuotedAnsi(TokenReader& in);
// Hour, minute, second, millisecond -> fraction of a day. Throws ConvertError
// "Invalid argument to time encode" when out of range.
double ReadTime(TokenReader& in);
// Year, month, day -> that day at midnight. Throws ConvertError "Invalid argument to date encode".
DateTime ReadDate(TokenReader& in);
// The block header word has been read by the caller; reads through "End".
void ReadFontBlock(TokenReader& in, FontDef& font);
void ReadNoteBlock(TokenReader& in, NoteDef& note);

// Longest run of output bytes for one quoted value, the opening quote counted.
inline constexpr size_t QuotedByteLimit = 8182;

void WriteQuoted(TokenWriter& out, std::u16string_view text);
// 8-bit text, widened first.
void WriteQuotedAnsi(TokenWriter& out, std::string_view text);
// "%d %d %d %d " of hour, minute, second, millisecond of the time part.
// A value that is no date (IsValidDateTime) is written as 0, so that every
// group written reads back.
void WriteTime(TokenWriter& out, DateTime value);
// "%d %d %d " of year, month, day of the date part; 0 for a value that is no date.
void WriteDate(TokenWriter& out, DateTime value);
void WriteFontBlock(TokenWriter& out, std::string_view prefix, std::string_view name, const FontDef& font);
// The font block is written when force is set or the font differs from defaultFont.
void WriteNoteBlock(TokenWriter& out, std::string_view prefix, std::string_view name, const NoteDef& note, bool force,
                    const FontDef& defaultFont);

} // namespace vorda
