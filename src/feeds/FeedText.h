#pragma once

#include "net/Xml.h"

#include <string>

// The text of a node and everything below it, as wide text: every text run
// decoded from UTF-8 on its own and joined with nothing between them, so
// markup inside an Atom content is dropped.
std::u16string AllText(XML::Node* node);

// Whether a link from a feed may be handed to the browser: an http or https
// address (scheme in any case), nothing else.
bool IsWebLink(const std::string& link);
