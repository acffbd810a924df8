#pragma once

// The keyboard markers of captions: an '&' before a character makes Alt and
// that character press the button or choose the menu entry ("Sa&ve"); "&&"
// shows one ampersand and marks nothing. Captions are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// The character the caption marks, ASCII letters lower-cased ("Sa&ve" -> "v"); empty when it marks none.
std::string MnemonicOf(std::string_view caption);

// The caption as it is shown: "Sa&ve" -> "Save", "R&&D" -> "R&D".
std::string WithoutMnemonic(std::string_view caption);

// A caption for a text taken as it is (a name the user gave, an entry of a table): its own ampersands
// doubled, and a marker before its first ASCII letter or digit that is not in taken, word starts
// first. The character chosen is added to taken; with none free, the text is shown without a marker.
std::string WithFreeMnemonic(std::string_view text, std::string& taken);

// What is wrong with the markers of captions shown together (one window, one menu): one line for
// each caption without a marker, and one for each character that two captions share.
std::vector<std::string> MnemonicProblems(const std::vector<std::string>& captions);

} // namespace vorda
