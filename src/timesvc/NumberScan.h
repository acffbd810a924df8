#pragma once

#include <string_view>

namespace vorda {

// Reads decimal numbers out of a text the way a "%d" pattern does: blanks in
// the pattern match any run of white space (none included), each %d skips
// leading white space and takes an optional sign and digits, every other
// character must appear as it is. Stops at the first mismatch.
// Returns how many numbers were read into out (at most max). Numbers too large
// for an int count as read and hold a value no date or time accepts.
int ScanNumbers(std::string_view text, std::string_view pattern, int* out, int max);

} // namespace vorda
