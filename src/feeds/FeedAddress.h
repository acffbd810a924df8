#pragma once

// How a feed address that a user typed or pasted is read before it is fetched.

#include <string>
#include <string_view>

namespace vorda {

// The text without blanks at either end; a "feed:" address (the scheme some
// pages link their feeds with) becomes the web address it stands for:
// "feed://host/path" is "http://host/path", and "feed:https://..." or
// "feed:http://..." is the address after "feed:". Anything else is kept.
std::string TypedFeedAddress(std::string_view text);

} // namespace vorda
