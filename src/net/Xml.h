#pragma once

#include "net/Stream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A small, lax XML reader: it builds a tree of elements and text runs from a
// byte stream, keeping text as the bytes that arrived (no encoding work).
// End tags are not matched against start tags and unknown entities become
// spaces. Parse throws StreamException on the few things it refuses.
class XML {
public:
    // Longest text run, tag or CDATA section, in bytes.
    static constexpr int32_t BufferLimit = 0x20000;
    // Deepest element nesting; a deeper start tag is refused as "Content too
    // big". The lookups walk the tree without recursion, but callers recurse
    // over it, so a document may not nest without end.
    static constexpr int32_t MaxDepth = 1000;

    // Offsets into Node::Tag of an attribute's name and value.
    struct AttrRef {
        int32_t Name = 0;
        int32_t Value = 0;
    };

    // An element, or a text run (named "[DATA]", with Text set). Every node
    // and its texts belong to the document that made it and live as long as
    // it does; FirstChild and the Next chain give the children in order.
    struct Node {
        char* Text = nullptr;     // text run, NUL-terminated; null for an element
        char* Tag = nullptr;      // "name\0attr\0value\0..."; Tag itself is the name
        AttrRef* Attrs = nullptr; // [0] is the name (0, 0), then the attributes in order
        int32_t AttrCount = 0;    // entries of Attrs, the name included
        Node* FirstChild = nullptr;
        Node* LastChild = nullptr; // end of the child chain, for appending
        Node* Parent = nullptr;
        Node* Next = nullptr;

        const char* Name() const { return Tag; }
    };

    Node* Root = nullptr; // null until the first start tag

    XML();
    ~XML();
    XML(const XML&) = delete;
    XML& operator=(const XML&) = delete;

    // An element from the text between "<" and ">" (without a closing "/"),
    // not yet linked anywhere. Throws StreamException "Too many attributes"
    // or "Bad tag value".
    Node* MakeElement(std::string_view tagText);
    // A text run, not yet linked anywhere.
    Node* MakeText(std::string_view text);

    // Reads the stream to its end. Throws StreamException with one of
    // "Tag too long", "Not XML document", "Unexpected end tag",
    // "Content too big", "Too many attributes", "Bad tag value"; what was built
    // before the error stays in the document.
    void Parse(Stream& stream);

    // Find on the root; null without one.
    Node* Find(std::string_view name) const;
    // The node itself when it has the name, else the first match of a
    // depth-first, pre-order walk of its subtree. Names compare without regard
    // to ASCII case. Null-safe, like the other lookups.
    static Node* Find(Node* node, std::string_view name);
    // Value of the first attribute with the name (any case), or null.
    static const char* Attr(const Node* node, std::string_view name);
    // Text of the first text run below the node, or null (also for a text run).
    static const char* FirstText(Node* node);
    // Sets the child's parent and appends it to the parent's children.
    static void AddChild(Node* parent, Node* child);
    // "amp", "quot", "#039", "lt", "gt" (any case) to their character, else a space.
    static char EntityChar(std::string_view name);

private:
    // Nodes are carved from large blocks that are freed with the document:
    // no allocation per node, and freeing a tree of any shape costs no walk.
    struct Block;
    void* Allocate(std::size_t size);

    Block* Blocks = nullptr; // newest first
    char* Free = nullptr;    // unused part of the newest block
    std::size_t FreeSize = 0;
};
