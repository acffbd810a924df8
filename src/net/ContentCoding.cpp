/*
 * Turns a reply body back into plain bytes according to the name of its coding. DecodeContent
 * picks the way by that name and hands compressed bodies to Inflate, which runs zlib over a fixed
 * buffer and stops as soon as the output would pass the limit.
 */
#include "net/ContentCoding.h"

#include <zlib.h>

#include <cctype>

namespace vorda {

namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// windowBits: 15 + 32 detects gzip or zlib, -15 is raw deflate.
ContentDecoding Inflate(std::string_view body, int windowBits, size_t limit, std::string& out) {
    // Zeroed fields make zlib use its own allocator; after a successful init the loop leaves by
    // break, so inflateEnd is reached on failure too.
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return ContentDecoding::Broken;
    out.clear();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    char buffer[64 * 1024];
    int status = Z_OK;
    ContentDecoding result = ContentDecoding::Ok;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // A truncated body ends here as well: with no input left zlib makes no progress and
        // returns Z_BUF_ERROR.
        if (status != Z_OK && status != Z_STREAM_END) {
            result = ContentDecoding::Broken; // bad data, or the body ended inside the stream
            break;
        }
        const size_t produced = sizeof buffer - stream.avail_out;
        // Tested before appending, so a small body that expands enormously costs at most limit
        // bytes plus this buffer.
        if (out.size() + produced > limit) {
            result = ContentDecoding::TooLarge;
            break;
        }
        out.append(buffer, produced);
    }
    inflateEnd(&stream);
    return result;
}

} // namespace

ContentDecoding DecodeContent(std::string_view coding, std::string_view body, size_t limit, std::string& out) {
    const std::string name = Lowered(coding);
    if (name.empty() || name == "identity") {
        if (body.size() > limit)
            return ContentDecoding::TooLarge;
        out.assign(body);
        return ContentDecoding::Ok;
    }
    // zlib takes the length as a 32-bit count; a received reply is far below that.
    if (body.size() > 0xffffffffu)
        return ContentDecoding::TooLarge;
    if (name == "gzip" || name == "x-gzip")
        return Inflate(body, 15 + 32, limit, out);
    if (name == "deflate") {
        // The zlib header is tried first. TooLarge is final, while Broken leads to a second pass
        // as raw deflate, which clears the partial output.
        const ContentDecoding wrapped = Inflate(body, 15, limit, out);
        return wrapped == ContentDecoding::Broken ? Inflate(body, -15, limit, out) : wrapped;
    }
    return ContentDecoding::Unsupported;
}

} // namespace vorda
