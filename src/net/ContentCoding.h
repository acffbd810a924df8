#pragma once

#include <string>
#include <string_view>

namespace vorda {

// Undoing a reply's Content-Encoding. gzip (also named x-gzip) and deflate
// (zlib-wrapped, or raw as some servers send it) are decoded with zlib;
// identity is the body as it came.
enum class ContentDecoding { Ok, Unsupported, Broken, TooLarge };

// Decodes body (coded with coding, a Content-Encoding value) into out, which
// never grows past limit bytes (TooLarge then).
ContentDecoding DecodeContent(std::string_view coding, std::string_view body, size_t limit, std::string& out);

} // namespace vorda
