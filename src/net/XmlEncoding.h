#pragma once

#include <string>
#include <string_view>

namespace vorda {

// The character encoding of an XML document's bytes, and the document in
// UTF-8 for the parser, whose text is UTF-8 throughout.

enum class TextEncoding {
    Utf8,
    Utf16LE,
    Utf16BE,
    Windows1252, // also what ISO-8859-1 and US-ASCII documents are read as
    Other,       // any other name the system's converter knows
};

struct DocumentEncodingDef {
    TextEncoding Encoding = TextEncoding::Utf8;
    std::string Name;          // for Other: the name to convert from
    std::size_t SkipBytes = 0; // a byte order mark at the start
};

// Which encoding the bytes are in, in the order XML media types rule: a byte
// order mark, else the charset the server sent with the document (empty when
// none), else the encoding named in the XML declaration, else UTF-8. A name
// nobody knows counts as UTF-8.
DocumentEncodingDef DocumentEncoding(std::string_view bytes, std::string_view charset);

// The document in UTF-8: the bytes themselves when they are UTF-8 (without
// their byte order mark), else converted into converted. A byte that does
// not decode becomes U+FFFD and reading goes on with the next one.
std::string_view DocumentInUtf8(std::string_view bytes, std::string_view charset, std::string& converted);

// The character of a windows-1252 byte (U+FFFD for the five it leaves undefined).
char32_t Windows1252Char(unsigned char byte);

} // namespace vorda
