// Feeds arbitrary bytes to the XML reader twice: over a MemStream (read from
// memory directly) and over a stream that only offers Read. Both readings must
// build the same tree, stop at the same byte with the same message, and the
// lookups the feed and rate readers use must work on whatever was built.
#include "net/Exceptions.h"
#include "net/MemStream.h"
#include "net/Xml.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace vorda {

namespace {

class ReadOnlyStream final : public Stream {
public:
    ReadOnlyStream(const uint8_t* data, size_t size)
        : data(data)
        , size(size) {}
    int32_t Read(void* destination, int32_t count) override {
        if (count < 0 || at + static_cast<size_t>(count) > size) {
            return 0;
        }
        std::memcpy(destination, data + at, static_cast<size_t>(count));
        at += static_cast<size_t>(count);
        BytesRead += count;
        return count;
    }
    bool AtEnd() override { return at >= size; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// The whole tree as text, walked without recursion; checks the links too.
std::string Serialise(XML::Node* root) {
    std::string out;
    for (XML::Node* node = root; node;) {
        out += XML::BlankBefore(node) ? "~" : "";
        out += node->Text ? "T:" + std::string(node->Text) : "E:" + std::string(node->Tag);
        for (int32_t k = 1; k < node->AttrCount; ++k) {
            out += ' ' + std::string(node->Tag + node->Attrs[k].Name) + '=' + (node->Tag + node->Attrs[k].Value);
        }
        if (node->FirstChild) {
            if (node->FirstChild->Parent != node) {
                __builtin_trap();
            }
            out += '(';
            node = node->FirstChild;
            continue;
        }
        while (node && !node->Next) {
            node = node->Parent;
            out += ')';
        }
        out += ',';
        node = node ? static_cast<XML::Node*>(node->Next) : nullptr;
    }
    return out;
}

std::string Read(Stream& stream, XML& document) {
    std::string error;
    try {
        document.Parse(stream);
    } catch (const StreamException& e) {
        if (std::strlen(e.Message) >= sizeof e.Message) {
            __builtin_trap();
        }
        error = e.Message;
    }
    return error + '|' + std::to_string(stream.BytesRead) + '|' + Serialise(document.Root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemStream memory(static_cast<const void*>(data), static_cast<int32_t>(size));
    XML document;
    const std::string direct = Read(memory, document);
    {
        ReadOnlyStream general(data, size);
        XML other;
        if (Read(general, other) != direct) {
            __builtin_trap();
        }
    }
    // Without an error the whole input is read.
    if (direct[0] == '|' && !memory.AtEnd()) {
        __builtin_trap();
    }
    for (const char* name : {"rss", "item", "title", "link", "feed", "entry", "rdf:RDF", "Cube"}) {
        XML::Node* node = document.Find(name);
        XML::FirstText(node);
        XML::Attr(node, "href");
        XML::Attr(node, "rel");
    }
    return 0;
}

} // namespace vorda
