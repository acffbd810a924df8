#pragma once

#include "net/Xml.h"

#include <string>
#include <string_view>

namespace vorda {

// How a feed element's text is written: plain text, HTML sent as text
// (escaped or in CDATA; RSS descriptions, Atom type="html"), or XHTML
// elements inside the feed (Atom type="xhtml").
enum class FeedTextKind { Plain, Html, Xhtml };

// The kind an Atom text's type attribute names ("text" when there is none;
// a media type counts by what it names).
FeedTextKind AtomTextKind(const char* type);

// What a user reads of an element: every text run below it in order, with
// the markup the feed sent as markup removed (elements below it in any kind,
// and for Html the tags within its text, whose character references are then
// decoded). Blocks, line breaks and the blanks between elements become one
// space, every run of blanks is folded into one, none is left at either end,
// and the object replacement character U+FFFC never shows. Null gives "".
std::u16string EntryText(XML::Node* node, FeedTextKind kind);

// Whether a link from a feed may be handed to the browser: an http or https
// address (scheme in any case), nothing else.
bool IsWebLink(const std::string& link);

} // namespace vorda
