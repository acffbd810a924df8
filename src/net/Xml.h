#pragma once

#include "net/Stream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorda {

// A small, lax XML reader: it builds a tree of elements and text runs from a
// byte stream, keeping text as the bytes that arrived (no encoding work:
// character references become UTF-8). End tags are not matched against start
// tags and unknown entities become spaces. Parse throws StreamException on the
// few things it refuses.
class XML {
public:
    // Longest tag (name and attributes), in bytes. Text runs and CDATA
    // sections are not limited on their own, only by SpaceLimit.
    static constexpr int32_t BufferLimit = 0x20000;
    // Deepest element nesting; a deeper start tag is refused as "Content too
    // big". The lookups walk the tree without recursion, but callers recurse
    // over it, so a document may not nest without end.
    static constexpr int32_t MaxDepth = 1000;
    // Most bytes one document's nodes and texts may take (a 32 MiB body of
    // tiny elements needs about 450 MiB).
    static constexpr std::size_t SpaceLimit = std::size_t{1} << 30;

    // Offsets into Node::Tag of an attribute's name and value.
    struct AttrRef {
        int32_t Name = 0;
        int32_t Value = 0;
    };

    // A link inside one document, kept as a 32-bit distance from the link
    // itself: a document's nodes and texts share one address range, so a node
    // costs a few bytes instead of a handful of pointers. Reads like a pointer.
    template <typename T>
    class Link {
    public:
        Link() = default;
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;

        operator T*() const { return Distance ? reinterpret_cast<T*>(Here() + Distance) : nullptr; }
        T* operator->() const { return *this; }
        // The target must lie in the same document (or be null).
        void Set(const T* target) {
            Distance = target ? static_cast<int32_t>(reinterpret_cast<const char*>(target) - Here()) : 0;
        }

    private:
        char* Here() const { return const_cast<char*>(reinterpret_cast<const char*>(this)); }
        int32_t Distance = 0;
    };

    // An element, or a text run (named "[DATA]", with Text set). Every node
    // and its texts belong to the document that made it and live as long as
    // it does; FirstChild and the Next chain give the children in order.
    struct Node {
        Link<char> Text;       // text run, NUL-terminated; null for an element
        Link<char> Tag;        // "name\0attr\0value\0..."; Tag itself is the name
        Link<AttrRef> Attrs;   // [0] is the name (0, 0), then the attributes in order
        int32_t AttrCount = 0; // entries of Attrs, the name included
        Link<Node> FirstChild;
        Link<Node> Parent;
        Link<Node> Next;

        Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        const char* Name() const { return Tag; }
    };

    Node* Root = nullptr; // null until the first start tag

    XML();
    ~XML();
    XML(const XML&) = delete;
    XML& operator=(const XML&) = delete;

    // An element from the text between "<" and ">" (without a closing "/"),
    // not yet linked anywhere. Throws StreamException "Too many attributes"
    // or "Bad tag value". blankBefore: see BlankBefore.
    Node* MakeElement(std::string_view tagText, bool blankBefore = false);
    // The same when the "=" outside quotes of tagText have been counted
    // already: slots is one more than their number.
    Node* MakeElement(std::string_view tagText, bool blankBefore, int32_t slots);
    // A text run, not yet linked anywhere.
    Node* MakeText(std::string_view text, bool blankBefore = false);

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
    // The node after at in a depth-first, pre-order walk of node's subtree
    // (at lies in it), or null at its end. The walk needs no recursion, so a
    // caller's tree need not be bounded in depth.
    static Node* NextInside(const Node* node, Node* at) {
        if (at->FirstChild) {
            return at->FirstChild;
        }
        // Climb to the nearest ancestor with a later sibling, but never past the start.
        while (at != node && !at->Next) {
            at = at->Parent;
        }
        return at == node ? nullptr : static_cast<Node*>(at->Next);
    }
    // Whether blanks came before the node that the parser did not keep: those
    // that begin a text run, or a run of nothing but blanks before an element
    // or a text after an end tag. Text where blanks matter (XHTML) reads it.
    static bool BlankBefore(const Node* node);
    // Value of the first attribute with the name (any case), or null.
    static const char* Attr(const Node* node, std::string_view name);
    // Text of the first text run below the node, or null (also for a text run).
    static const char* FirstText(Node* node);
    // Sets the child's parent and appends it after the parent's last child
    // (null: it has none). Both belong to this document.
    static void AddChild(Node* parent, Node* lastChild, Node* child);
    // "amp", "quot", "apos", "#039", "lt", "gt" (any case) to their character, else a space.
    static char EntityChar(std::string_view name);
    // The bytes an entity stands for, at most 4: a character reference
    // ("#8217", "#x2019") gives its character in UTF-8, any other name
    // EntityChar's character. A reference to no valid character gives a space.
    static int EntityText(std::string_view name, char (&bytes)[4]);

private:
    // Nodes and texts are carved from one reserved address range that is
    // committed as it fills: no allocation per node, links fit in 32 bits, and
    // a tree of any shape is freed at once. When the document goes, its thread
    // keeps the range for its next document (one range per thread, started
    // afresh), so a stream of documents maps and faults in its pages once.
    // A document that outgrows the range is refused as "Content too big".
    void* Allocate(std::size_t size);
    void* AllocateMore(std::size_t size); // the range is to be made or grown
    char* TextName();                     // the one "[DATA]" of this document's text runs
    AttrRef* NoAttributes();

    char* Space = nullptr; // start of the range, null until the first node
    std::size_t Used = 0;
    std::size_t Committed = 0;
    char* TextNameCopy = nullptr;
    AttrRef* NameOnly = nullptr;
};

} // namespace vorda
