#include "net/Xml.h"

#include "net/Exceptions.h"
#include "net/MemStream.h"

#include <cstring>
#include <memory>
#include <new>
#include <typeinfo>

namespace {

constexpr std::string_view TextName = "[DATA]";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsNoCase(const char* text, std::string_view prefix) {
    for (char p : prefix) {
        if (*text == '\0' || Lower(*text) != Lower(p)) {
            return false;
        }
        ++text;
    }
    return true;
}

bool EqualsNoCase(const char* text, std::string_view name) {
    return StartsNoCase(text, name) && text[name.size()] == '\0';
}

// One allocation for a node's attribute table, tag text and text run.
char* AllocateBlock(int32_t attrCount, std::size_t tagSize, std::size_t textSize, XML::AttrRef*& attrs, char*& tag,
                    char*& text) {
    const std::size_t attrBytes = sizeof(XML::AttrRef) * static_cast<std::size_t>(attrCount);
    char* block = new char[attrBytes + tagSize + textSize];
    attrs = new (block) XML::AttrRef[attrCount];
    tag = block + attrBytes;
    text = textSize ? tag + tagSize : nullptr;
    return block;
}

} // namespace

XML::Node::Node(std::string_view tagText) {
    // Every "=" outside double quotes makes room for one attribute.
    int32_t capacity = 1;
    bool quoted = false;
    for (char c : tagText) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '=' && !quoted) {
            ++capacity;
        }
    }
    char* unusedText;
    Block = AllocateBlock(capacity, tagText.size() + 1, 0, Attrs, Tag, unusedText);
    const auto fail = [this](const char* message) {
        delete[] Block; // the destructor does not run when the constructor throws
        throw StreamException("%s", message);
    };
    const std::size_t n = tagText.size();
    std::memcpy(Tag, tagText.data(), n);
    Tag[n] = '\0';
    AttrCount = 1;

    // The name runs to the first blank, which becomes its terminator.
    std::size_t p = 0;
    while (p < n && !IsBlank(Tag[p])) {
        ++p;
    }
    if (p == n) {
        return;
    }
    Tag[p++] = '\0';
    for (;;) {
        while (p < n && IsBlank(Tag[p])) {
            ++p;
        }
        if (p >= n) {
            return;
        }
        if (AttrCount == capacity) {
            fail("Too many attributes");
        }
        const std::size_t name = p;
        while (p < n && Tag[p] != '=') {
            if (IsBlank(Tag[p])) {
                Tag[p] = '\0';
            }
            ++p;
        }
        if (p >= n) {
            fail("Bad tag value");
        }
        Tag[p++] = '\0';
        while (p < n && IsBlank(Tag[p])) {
            ++p;
        }
        if (p >= n || Tag[p] != '"') {
            fail("Bad tag value");
        }
        const std::size_t value = ++p;
        while (p < n && Tag[p] != '"') {
            ++p;
        }
        if (p < n) {
            Tag[p++] = '\0';
        }
        Attrs[AttrCount++] = {static_cast<int32_t>(name), static_cast<int32_t>(value)};
    }
}

XML::Node* XML::Node::MakeText(std::string_view text) {
    auto* node = new Node;
    node->Block = AllocateBlock(1, TextName.size() + 1, text.size() + 1, node->Attrs, node->Tag, node->Text);
    std::memcpy(node->Tag, TextName.data(), TextName.size() + 1);
    std::memcpy(node->Text, text.data(), text.size());
    node->Text[text.size()] = '\0';
    node->AttrCount = 1;
    return node;
}

XML::Node::~Node() {
    // Frees the subtree without recursion: each node's children are spliced
    // into the chain still to be freed, so depth costs no stack.
    Node* pending = FirstChild;
    while (pending) {
        Node* node = pending;
        pending = node->Next;
        if (node->FirstChild) {
            Node* last = node->FirstChild;
            while (last->Next) {
                last = last->Next;
            }
            last->Next = pending;
            pending = node->FirstChild;
            node->FirstChild = nullptr;
        }
        node->Next = nullptr;
        delete node;
    }
    delete[] Block;
}

XML::~XML() {
    delete Root;
}

namespace {

// Byte sources for the parser: any Stream through its virtual reads, or the
// memory of a MemStream directly (same bytes, same final position).
class StreamSource {
public:
    explicit StreamSource(Stream& stream)
        : stream(stream) {}
    bool Get(char& c) {
        // A refused read also ends the input, so a stream that never reaches
        // its end cannot hold the parser forever.
        return !stream.AtEnd() && stream.Read(&c, 1) == 1;
    }

private:
    Stream& stream;
};

class MemorySource {
public:
    explicit MemorySource(MemStream& stream)
        : stream(stream)
        , start(stream.Data + stream.Pos)
        , next(start)
        , end(stream.Data + stream.Size) {}
    ~MemorySource() {
        // Leave the stream as byte-by-byte reading would have.
        const auto consumed = static_cast<int32_t>(next - start);
        stream.Pos += consumed;
        stream.BytesRead = static_cast<int32_t>(static_cast<uint32_t>(stream.BytesRead) + consumed);
    }
    MemorySource(const MemorySource&) = delete;
    MemorySource& operator=(const MemorySource&) = delete;
    bool Get(char& c) {
        if (next == end) {
            return false;
        }
        c = static_cast<char>(*next++);
        return true;
    }

private:
    MemStream& stream;
    const uint8_t* start;
    const uint8_t* next;
    const uint8_t* end;
};

template <typename Source>
class Parser {
public:
    Parser(XML& document, Source& source)
        : document(document)
        , source(source)
        , buffer(new char[XML::BufferLimit + 1]) {}

    void Run() {
        char c;
        while (source.Get(c)) {
            if (c == '<') {
                ReadTag();
            } else if (c == '&') {
                inEntity = true;
            } else if (inEntity) {
                if (c == ';') {
                    entity[entityLength] = '\0';
                    AppendText(XML::EntityChar({entity, static_cast<std::size_t>(entityLength)}));
                    inEntity = false;
                    entityLength = 0;
                } else if (entityLength < EntityLimit) {
                    entity[entityLength++] = c;
                }
            } else if (length > 0 || !IsBlank(c)) {
                AppendText(c);
            }
        }
        // Pending text at the end is dropped; open elements stay open.
    }

private:
    static constexpr int EntityLimit = 16;
    static constexpr int KeywordLimit = 16;

    void AppendText(char c) {
        if (length >= XML::BufferLimit) {
            throw StreamException("Content too big");
        }
        buffer[length++] = c;
    }

    void AppendTag(char c) {
        buffer[length++] = c;
        if (length >= XML::BufferLimit) {
            throw StreamException("Tag too long");
        }
    }

    void ReadTag() {
        if (length > 0 && current) {
            XML::AddChild(current, XML::Node::MakeText({buffer.get(), static_cast<std::size_t>(length)}));
        }
        length = 0;
        bool quoted = false;
        bool declaration = false;
        char c;
        while (source.Get(c)) {
            if (c == '>' && !quoted) {
                break;
            }
            if (c == '!' && !quoted) {
                declaration = true;
            } else if (!declaration) {
                AppendTag(c);
                if (c == '"') {
                    quoted = !quoted;
                }
            } else if (c == '[') {
                ReadKeyword();
            }
        }
        if (declaration) {
            // Comments and doctypes leave nothing; CDATA text stays pending.
            return;
        }
        buffer[length] = '\0';
        length = 0;
        const char* tag = buffer.get();
        if (tag[0] == '?') {
            if (!StartsNoCase(tag + 1, "xml ") && !StartsNoCase(tag + 1, "xml-stylesheet") &&
                !StartsNoCase(tag + 1, "xml:")) {
                throw StreamException("Not XML document");
            }
        } else if (tag[0] == '/') {
            if (!current) {
                throw StreamException("Unexpected end tag");
            }
            current = current->Parent;
            --depth;
        } else {
            StartElement(tag, std::strlen(tag));
        }
    }

    // After "[" in a declaration: the keyword up to the next "[", then for
    // CDATA the text up to the first "]]".
    void ReadKeyword() {
        char keyword[KeywordLimit + 1];
        int keywordLength = 0;
        char c;
        while (source.Get(c) && c != '[') {
            if (keywordLength < KeywordLimit) {
                keyword[keywordLength++] = c;
            }
        }
        keyword[keywordLength] = '\0';
        if (!StartsNoCase(keyword, "CDATA")) {
            return;
        }
        bool bracket = false;
        while (source.Get(c)) {
            if (c == ']') {
                if (bracket) {
                    return;
                }
                bracket = true;
                continue;
            }
            if (bracket) {
                AppendTag(']');
                bracket = false;
            }
            AppendTag(c);
        }
    }

    void StartElement(const char* tag, std::size_t size) {
        const bool empty = size > 0 && tag[size - 1] == '/';
        if (empty) {
            --size;
        }
        if (size == 0) {
            return;
        }
        XML::Node* parent = current ? current : document.Root;
        const int32_t nodeDepth = current ? depth + 1 : (document.Root ? 2 : 1);
        if (nodeDepth > XML::MaxDepth) {
            throw StreamException("Content too big");
        }
        auto* node = new XML::Node({tag, size});
        if (parent) {
            XML::AddChild(parent, node);
        } else {
            document.Root = node;
        }
        if (!empty) {
            current = node;
            depth = nodeDepth;
        }
    }

    XML& document;
    Source& source;
    std::unique_ptr<char[]> buffer; // text or tag being collected, NUL-terminated when used
    int32_t length = 0;
    XML::Node* current = nullptr;
    int32_t depth = 0; // of current; 0 when there is none
    bool inEntity = false;
    char entity[EntityLimit + 1];
    int entityLength = 0;
};

template <typename Source>
void Run(XML& document, Source& source) {
    Parser<Source>(document, source).Run();
}

} // namespace

void XML::Parse(Stream& stream) {
    auto* memory = typeid(stream) == typeid(MemStream) ? static_cast<MemStream*>(&stream) : nullptr;
    if (memory && memory->Pos >= 0 && memory->Data) {
        if (memory->Pos >= memory->Size) {
            return;
        }
        MemorySource source(*memory);
        Run(*this, source);
    } else {
        StreamSource source(stream);
        Run(*this, source);
    }
}

XML::Node* XML::Find(std::string_view name) const {
    return Find(Root, name);
}

XML::Node* XML::Find(Node* node, std::string_view name) {
    Node* at = node;
    while (at) {
        if (EqualsNoCase(at->Tag, name)) {
            return at;
        }
        if (at->FirstChild) {
            at = at->FirstChild;
            continue;
        }
        // Climb to the nearest ancestor with a later sibling, but never past the start.
        while (at != node && !at->Next) {
            at = at->Parent;
        }
        if (at == node) {
            return nullptr;
        }
        at = at->Next;
    }
    return nullptr;
}

const char* XML::Attr(const Node* node, std::string_view name) {
    if (!node) {
        return nullptr;
    }
    for (int32_t k = 1; k < node->AttrCount; ++k) {
        if (EqualsNoCase(node->Tag + node->Attrs[k].Name, name)) {
            return node->Tag + node->Attrs[k].Value;
        }
    }
    return nullptr;
}

const char* XML::FirstText(Node* node) {
    if (!node || node->Text) {
        return nullptr;
    }
    const Node* text = Find(node, TextName);
    return text ? text->Text : nullptr;
}

void XML::AddChild(Node* parent, Node* child) {
    child->Parent = parent;
    child->Next = nullptr;
    // LastChild is trusted only while it still ends the chain.
    Node* last = parent->LastChild;
    if (!last || last->Parent != parent || last->Next) {
        last = parent->FirstChild;
        while (last && last->Next) {
            last = last->Next;
        }
    }
    if (last) {
        last->Next = child;
    } else {
        parent->FirstChild = child;
    }
    parent->LastChild = child;
}

char XML::EntityChar(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        char character;
    } entities[] = {{"amp", '&'}, {"quot", '"'}, {"#039", '\''}, {"lt", '<'}, {"gt", '>'}};
    for (const auto& e : entities) {
        if (name.size() == e.name.size() && StartsNoCase(e.name.data(), name)) {
            return e.character;
        }
    }
    return ' ';
}
