/*
 * Works out which encoding a document's bytes are in and turns them into UTF-8. DocumentInUtf8 is
 * the way in: it asks DocumentEncoding for the encoding and the byte order mark's length, drops
 * the mark, then returns the bytes as they are or sends them through one of three converters.
 * Names from the charset or the XML declaration pass through Label before Known matches them,
 * since the name lists are in lower case. The system's iconv is used just for names outside the
 * built-in lists.
 */
#include "net/XmlEncoding.h"

#include "net/Utf8.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace vorda {

namespace {

// The encoding name as written, without quotes and blanks, in lower case.
std::string Label(std::string_view name) {
    const auto trimmed = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'';
    };
    while (!name.empty() && trimmed(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && trimmed(name.back())) {
        name.remove_suffix(1);
    }
    std::string label(name);
    for (char& c : label) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return label;
}

// The comparison is exact, so the label must already be in lower case, as Label leaves it.
bool OneOf(const std::string& label, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (label == name) {
            return true;
        }
    }
    return false;
}

// Whether the system's converter reads the encoding. Only a plain name is
// asked for: the converter reads more than names in what it is given
// ("//" options, paths), and the name comes from the document.
bool Convertible(const std::string& name) {
    // The 40-byte cap and the character set below keep out "/" and blanks, and upper case too,
    // which Label has already folded. A name such as "koi8-r" passes, while "utf-8//ignore" stops
    // at the first slash.
    if (name.size() > 40) {
        return false;
    }
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':')) {
            return false;
        }
    }
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    // The trial open just answers whether the name is known; FromOther opens a converter of its
    // own from the stored name.
    iconv_close(converter);
    return true;
}

// What a name stands for; false when nothing knows it.
bool Known(const std::string& label, bool bigEndianBytes, DocumentEncodingDef& encoding) {
    // A missing charset or declaration arrives here as an empty label, and false sends
    // DocumentEncoding on to its next source. The encoding argument is written only when the
    // result is true.
    if (label.empty()) {
        return false;
    }
    if (OneOf(label, {"utf-8", "utf8", "unicode-1-1-utf-8"})) {
        encoding.Encoding = TextEncoding::Utf8;
    } else if (OneOf(label, {"utf-16le", "ucs-2le"})) {
        encoding.Encoding = TextEncoding::Utf16LE;
    } else if (OneOf(label, {"utf-16be", "ucs-2be"})) {
        encoding.Encoding = TextEncoding::Utf16BE;
    } else if (OneOf(label, {"utf-16", "ucs-2", "unicode", "iso-10646-ucs-2"})) {
        // These names leave the byte order open, so the caller's look at the first bytes settles
        // it; without a big-endian pattern it is little-endian.
        encoding.Encoding = bigEndianBytes ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
    } else if (OneOf(label, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1",
                             "iso-ir-100", "latin1", "l1", "cp819", "ibm819", "csisolatin1", "us-ascii", "ascii",
                             "iso646-us", "ansi_x3.4-1968"})) {
        // Documents labelled Latin-1 or ASCII are read as windows-1252, a
        // superset whose 0x80-0x9F are the quotes, dashes and euro sign that
        // such documents hold in practice (as web browsers read them).
        encoding.Encoding = TextEncoding::Windows1252;
    } else if (Convertible(label)) {
        encoding.Encoding = TextEncoding::Other;
        encoding.Name = label;
    } else {
        return false;
    }
    return true;
}

// The encoding named in an XML declaration at the start of an ASCII-compatible
// document, or empty.
std::string_view DeclaredEncoding(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) {
        ++at;
    }
    if (bytes.substr(at, 5) != "<?xml") {
        return {};
    }
    // Without a "?>", find gives npos and the length stays far beyond the end, so substr takes all
    // that is left. Otherwise the search for "encoding" cannot run on into the document's content.
    const std::string_view declaration = bytes.substr(at, bytes.find("?>", at) - at);
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) {
        return {};
    }
    // Steps over the 8 letters of "encoding"; blanks may stand on both sides of the "=".
    std::size_t p = name + 8;
    const auto skipBlanks = [&] {
        while (p < declaration.size() &&
               (declaration[p] == ' ' || declaration[p] == '\t' || declaration[p] == '\r' || declaration[p] == '\n')) {
            ++p;
        }
    };
    skipBlanks();
    if (p >= declaration.size() || declaration[p] != '=') {
        return {};
    }
    ++p;
    skipBlanks();
    if (p >= declaration.size() || (declaration[p] != '"' && declaration[p] != '\'')) {
        return {};
    }
    const char quote = declaration[p++];
    // The value ends at the same kind of quote that opened it; an unclosed value counts as no
    // declaration.
    const std::size_t end = declaration.find(quote, p);
    return end == std::string_view::npos ? std::string_view() : declaration.substr(p, end - p);
}

void Append(std::string& out, char32_t code) {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(Utf8Bytes(code, bytes)));
}

constexpr char32_t Replacement = 0xFFFD;

// 0x80-0x9F of windows-1252; the five bytes it leaves undefined give U+FFFD.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

void FromWindows1252(std::string_view bytes, std::string& out) {
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            Append(out, Windows1252Char(b));
        }
    }
}

void FromUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    // A guess that suits mostly ASCII text, where two bytes become one; the string still grows
    // when characters need more.
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    const auto unitAt = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first); // 0 .. 0xFFFF
    };
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        // A high surrogate needs two more bytes after its own unit before the low one can be read,
        // hence at + 3.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each surrogate carries 10 bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600. The extra step of 2 skips the low half, which the loop would
                // otherwise read again as a lone surrogate.
                Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        // A surrogate without its partner becomes U+FFFD by itself, and the unit after it is still
        // read: 0xD800 0x0041 gives U+FFFD and "A".
        Append(out, unit >= 0xD800 && unit <= 0xDFFF ? Replacement : unit);
    }
    if (at < bytes.size()) {
        Append(out, Replacement); // an odd byte at the end
    }
}

void FromOther(std::string_view bytes, const std::string& name, std::string& out) {
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        // With no converter to be had, the bytes are passed on unconverted.
        out.assign(bytes);
        return;
    }
    out.resize(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        // Worked out anew on each turn from used, because resizing the string may move its
        // storage.
        char* next = out.data() + used;
        std::size_t room = out.size() - used;
        const std::size_t result = iconv(converter, &in, &inLeft, &next, &room);
        // iconv moves its pointers even when it stops with an error, so what it converted up to
        // that point is counted before the error is looked at.
        used = static_cast<std::size_t>(next - out.data());
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // A byte that is no character (or a character cut off by the end):
        // one replacement, then on with the next byte.
        out.resize(used);
        Append(out, Replacement);
        used = out.size();
        out.resize(used + inLeft * 2 + 16);
        // Anything but an invalid sequence, such as a character cut short at the end, finishes the
        // conversion after that single replacement.
        if (errno != EILSEQ) {
            break;
        }
        ++in;
        --inLeft;
        // Null arguments put the converter back in its initial shift state, so a stateful encoding
        // starts afresh after the skipped byte.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    iconv_close(converter);
}

} // namespace

char32_t Windows1252Char(unsigned char byte) {
    // Outside 0x80-0x9F the byte is its own code point: 0xE9 gives U+00E9, while 0x80 takes entry
    // 0, U+20AC.
    return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : byte;
}

DocumentEncodingDef DocumentEncoding(std::string_view bytes, std::string_view charset) {
    DocumentEncodingDef encoding;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        encoding.SkipBytes = 3;
        return encoding;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // Both marks hold the same two bytes in opposite order, so the first one tells them apart.
        encoding.Encoding = bytes[0] == '\xFE' ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        encoding.SkipBytes = 2;
        return encoding;
    }
    // Without a byte order mark, UTF-16 shows in the zero byte beside the "<"
    // that starts every document.
    const bool utf16BE = bytes.size() >= 4 && bytes[0] == '\0' && bytes[1] == '<' && bytes[2] == '\0';
    const bool utf16LE = bytes.size() >= 4 && bytes[0] == '<' && bytes[1] == '\0' && bytes[3] == '\0';
    // A charset that Known accepts wins even over a zero-byte pattern; the pattern then only picks
    // the byte order for a plain "utf-16".
    if (Known(Label(charset), utf16BE, encoding)) {
        return encoding;
    }
    if (utf16BE || utf16LE) {
        encoding.Encoding = utf16BE ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        return encoding;
    }
    // Kept apart from encoding, so a declaration rejected for naming UTF-16 leaves the UTF-8
    // default in place for the last return.
    DocumentEncodingDef declared;
    if (Known(Label(DeclaredEncoding(bytes)), false, declared) && declared.Encoding != TextEncoding::Utf16LE &&
        declared.Encoding != TextEncoding::Utf16BE) {
        // A declaration read as ASCII cannot be right in saying UTF-16.
        return declared;
    }
    return encoding;
}

// The result views either the caller's bytes or converted, so both must outlive it, and bytes must
// not point into converted, which is cleared before the bytes are read.
std::string_view DocumentInUtf8(std::string_view bytes, std::string_view charset, std::string& converted) {
    const DocumentEncodingDef encoding = DocumentEncoding(bytes, charset);
    bytes.remove_prefix(encoding.SkipBytes);
    converted.clear();
    switch (encoding.Encoding) {
    case TextEncoding::Utf8:
        return bytes;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        FromUtf16(bytes, encoding.Encoding == TextEncoding::Utf16BE, converted);
        break;
    case TextEncoding::Windows1252:
        FromWindows1252(bytes, converted);
        break;
    case TextEncoding::Other:
        FromOther(bytes, encoding.Name, converted);
        break;
    }
    return converted;
}

} // namespace vorda
