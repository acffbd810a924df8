#include "net/Xml.h"

#include "base/Translatable.h"
#include "net/Exceptions.h"
#include "net/MemStream.h"
#include "net/Utf8.h"

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

namespace vorda {

namespace {

constexpr std::string_view TextRunName = "[DATA]";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// The quote state after byte c: a quote opens a quoted run when none is open
// and closes only the run its own kind opened; 0 means outside quotes.
char NextQuote(char quote, char c) {
    if (!IsQuote(c)) {
        return quote;
    }
    return quote == 0 ? c : (quote == c ? 0 : quote);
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

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        if (Lower(text[k]) != Lower(prefix[k])) {
            return false;
        }
    }
    return true;
}

// Bytes a tag's scan stops at: its end, a declaration, a quote, an "=" and a NUL.
constexpr auto kTagStop = [] {
    std::array<bool, 256> stops{};
    for (char c : {'>', '!', '"', '\'', '=', '\0'}) {
        stops[static_cast<unsigned char>(c)] = true;
    }
    return stops;
}();

bool EqualsNoCase(const char* text, std::string_view name) {
    return StartsNoCase(text, name) && text[name.size()] == '\0';
}

} // namespace

namespace {

constexpr std::size_t FirstCommit = 64 * 1024;
constexpr std::size_t MaxCommitStep = 8 * 1024 * 1024;
constexpr std::size_t Alignment = alignof(XML::Node);

std::size_t Aligned(std::size_t size) {
    return (size + Alignment - 1) & ~(Alignment - 1);
}

// The range of the last document that ended on this thread, kept for the next one: its
// pages are mapped and faulted in already. What it holds beyond KeptCommit is given back.
constexpr std::size_t KeptCommit = 32 * 1024 * 1024;

struct SpareRange {
    char* Space = nullptr;
    std::size_t Committed = 0;
    bool Gone = false; // the thread is ending: documents still alive free their own ranges
    ~SpareRange() {
        if (Space) {
            munmap(Space, XML::SpaceLimit);
        }
        Space = nullptr;
        Gone = true;
    }
};
thread_local SpareRange spare;

} // namespace

XML::XML() = default;

XML::~XML() {
    if (!Space) {
        return;
    }
    if (spare.Gone || spare.Space) {
        munmap(Space, SpaceLimit);
        return;
    }
    if (Committed > KeptCommit) {
        madvise(Space + KeptCommit, Committed - KeptCommit, MADV_DONTNEED);
        mprotect(Space + KeptCommit, Committed - KeptCommit, PROT_NONE);
        Committed = KeptCommit;
    }
    spare.Space = Space;
    spare.Committed = Committed;
}

void* XML::Allocate(std::size_t size) {
    size = Aligned(size);
    if (size <= Committed - Used) [[likely]] {
        void* piece = Space + Used;
        Used += size;
        return piece;
    }
    return AllocateMore(size);
}

void* XML::AllocateMore(std::size_t size) {
    if (!Space && spare.Space) {
        Space = spare.Space;
        Committed = spare.Committed;
        spare.Space = nullptr;
        spare.Committed = 0;
    }
    if (!Space) {
        // Address space only: pages are made usable (and cost memory) as the tree grows.
        void* range = mmap(nullptr, SpaceLimit, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range == MAP_FAILED) {
            throw std::bad_alloc();
        }
        Space = static_cast<char*>(range);
    }
    if (size > SpaceLimit - Used) {
        throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Content too big"));
    }
    if (Used + size > Committed) {
        std::size_t step = Committed == 0 ? FirstCommit : std::min(Committed, MaxCommitStep);
        while (Committed + step < Used + size) {
            step += MaxCommitStep;
        }
        step = std::min(step, SpaceLimit - Committed);
        if (mprotect(Space + Committed, step, PROT_READ | PROT_WRITE) != 0) {
            throw std::bad_alloc();
        }
        Committed += step;
    }
    void* piece = Space + Used;
    Used += size;
    return piece;
}

char* XML::TextName() {
    if (!TextNameCopy) {
        TextNameCopy = static_cast<char*>(Allocate(TextRunName.size() + 1));
        std::memcpy(TextNameCopy, TextRunName.data(), TextRunName.size() + 1);
    }
    return TextNameCopy;
}

XML::AttrRef* XML::NoAttributes() {
    if (!NameOnly) {
        NameOnly = ::new (Allocate(sizeof(AttrRef))) AttrRef;
    }
    return NameOnly;
}

XML::Node* XML::MakeElement(std::string_view tagText, bool blankBefore) {
    // Every "=" outside quotes makes room for one attribute.
    int32_t slots = 1;
    char quote = 0;
    for (char c : tagText) {
        if (c == '=' && quote == 0) {
            ++slots;
        }
        quote = NextQuote(quote, c);
    }
    return MakeElement(tagText, blankBefore, slots);
}

XML::Node* XML::MakeElement(std::string_view tagText, bool blankBefore, int32_t slots) {
    const int32_t capacity = slots;
    const std::size_t n = tagText.size();
    // One piece for the node, its attribute table (when it has attributes),
    // the blank mark and its tag text. A refused tag leaves its piece unused
    // until the document goes.
    const std::size_t table = capacity > 1 ? sizeof(AttrRef) * static_cast<std::size_t>(capacity) : 0;
    char* piece = static_cast<char*>(Allocate(sizeof(Node) + table + 1 + n + 1));
    Node* node = ::new (piece) Node;
    node->Attrs.Set(table ? ::new (piece + sizeof(Node)) AttrRef[static_cast<std::size_t>(capacity)] : NoAttributes());
    node->AttrCount = 1;
    char* tag = piece + sizeof(Node) + table + 1;
    tag[-1] = blankBefore ? 1 : 0;
    node->Tag.Set(tag);
    std::memcpy(tag, tagText.data(), n);
    tag[n] = '\0';

    // The name runs to the first blank, which becomes its terminator.
    std::size_t p = 0;
    while (p < n && !IsBlank(tag[p])) {
        ++p;
    }
    if (p == n) {
        return node;
    }
    tag[p++] = '\0';
    for (;;) {
        while (p < n && IsBlank(tag[p])) {
            ++p;
        }
        if (p >= n) {
            return node;
        }
        if (node->AttrCount == capacity) {
            throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Too many attributes"));
        }
        // The attribute name ends at its first blank or at the "=".
        const std::size_t name = p;
        while (p < n && tag[p] != '=') {
            if (IsBlank(tag[p])) {
                tag[p] = '\0';
            }
            ++p;
        }
        if (p >= n) {
            throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Bad tag value"));
        }
        tag[p++] = '\0';
        while (p < n && IsBlank(tag[p])) {
            ++p;
        }
        // A value is in double or single quotes; the other kind is an ordinary byte in it.
        if (p >= n || !IsQuote(tag[p])) {
            throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Bad tag value"));
        }
        const char closing = tag[p];
        const std::size_t value = ++p;
        while (p < n && tag[p] != closing) {
            ++p;
        }
        if (p < n) {
            tag[p++] = '\0';
        }
        node->Attrs[node->AttrCount++] = {static_cast<int32_t>(name), static_cast<int32_t>(value)};
    }
}

XML::Node* XML::MakeText(std::string_view text, bool blankBefore) {
    char* name = TextName();
    char* piece = static_cast<char*>(Allocate(sizeof(Node) + 1 + text.size() + 1));
    Node* node = ::new (piece) Node;
    node->Attrs.Set(NoAttributes());
    node->AttrCount = 1;
    node->Tag.Set(name);
    char* copy = piece + sizeof(Node) + 1;
    copy[-1] = blankBefore ? 1 : 0;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    node->Text.Set(copy);
    return node;
}

namespace {

// Byte sources for the parser: any Stream through its virtual reads, or the
// memory of a MemStream directly (same bytes, same final position). A direct
// source also hands out runs of bytes so that text is copied in blocks.
class StreamSource {
public:
    static constexpr bool Direct = false;

    explicit StreamSource(Stream& input)
        : Input(input) {}
    bool Get(char& c) {
        // A refused read also ends the input, so a stream that never reaches
        // its end cannot hold the parser forever.
        return !Input.AtEnd() && Input.Read(&c, 1) == 1;
    }

private:
    Stream& Input;
};

class MemorySource {
public:
    static constexpr bool Direct = true;

    explicit MemorySource(MemStream& input)
        : Input(input)
        , Start(reinterpret_cast<const char*>(input.Data) + input.Pos)
        , Next(Start)
        , End(reinterpret_cast<const char*>(input.Data) + input.Size) {}
    ~MemorySource() {
        // Leave the stream as byte-by-byte reading would have.
        const auto consumed = static_cast<int32_t>(Next - Start);
        Input.Pos += consumed;
        Input.BytesRead =
            static_cast<int32_t>(static_cast<uint32_t>(Input.BytesRead) + static_cast<uint32_t>(consumed));
    }
    MemorySource(const MemorySource&) = delete;
    MemorySource& operator=(const MemorySource&) = delete;

    bool Get(char& c) {
        if (Next == End) {
            return false;
        }
        c = *Next++;
        return true;
    }
    const char* Here() const { return Next; }
    std::size_t Left() const { return static_cast<std::size_t>(End - Next); }
    void Advance(std::size_t count) { Next += count; }

private:
    MemStream& Input;
    const char* Start;
    const char* Next;
    const char* End;
};

// Length of the run before the first of the stop bytes: sixteen bytes at a
// time where the processor compares them at once, the tail one by one.
template <char... Stops>
[[gnu::always_inline]] inline std::size_t RunBeforeAny(const char* text, std::size_t size) {
    std::size_t k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= size; k += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Stops)))), ...);
        if (const int mask = _mm_movemask_epi8(hits)) {
            return k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    while (k < size && ((text[k] != Stops) && ...)) {
        ++k;
    }
    return k;
}

std::size_t RunBefore(const char* text, std::size_t size, char a) {
    const void* at = std::memchr(text, a, size);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text) : size;
}

template <typename Source>
class Parser {
public:
    Parser(XML& target, Source& input, std::vector<char>& textStorage)
        : Document(target)
        , Input(input)
        , Storage(textStorage)
        , Buffer(textStorage.data())
        , Capacity(textStorage.size()) {}

    void Run() {
        char c;
        for (;;) {
            if constexpr (Source::Direct) {
                if (!InEntity && Length == 0 && TakePlainText()) {
                    continue;
                }
            }
            if (!Input.Get(c)) {
                break;
            }
            if (c == '<') {
                ReadTag();
            } else if (c == '&') {
                if constexpr (Source::Direct) {
                    if (!InEntity && TakeEntity()) {
                        continue;
                    }
                }
                InEntity = true;
            } else if (InEntity) {
                if (c == ';') {
                    char bytes[4];
                    const int count = XML::EntityText({Entity, static_cast<std::size_t>(EntityLength)}, bytes);
                    for (int k = 0; k < count; ++k) {
                        AppendText(bytes[k]);
                    }
                    InEntity = false;
                    EntityLength = 0;
                } else if (EntityLength < EntityLimit) {
                    Entity[EntityLength++] = c;
                }
            } else if (Length > 0 || !IsBlank(c)) {
                AppendText(c);
                if constexpr (Source::Direct) {
                    TakeTextRun(RunBeforeAny<'<', '&'>(Input.Here(), Input.Left()));
                }
            } else {
                BlankSkipped = true;
            }
        }
        // Pending text at the end is dropped; open elements stay open.
    }

private:
    static constexpr int EntityLimit = 16;
    static constexpr int KeywordLimit = 16;
    static constexpr auto Limit = static_cast<std::size_t>(XML::BufferLimit);

    // Text and CDATA: any length, as far as the document's space goes.
    void AppendText(char c) {
        if (Length == Capacity) {
            Grow(1);
        }
        Buffer[Length++] = c;
    }

    // Tags: the byte that fills the buffer is refused.
    void AppendTag(char c) {
        Buffer[Length++] = c;
        if (Length >= Limit) {
            throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Tag too long"));
        }
    }

    // Room for count more bytes of text. A run that could never be stored is
    // refused before it is collected.
    void Grow(std::size_t count) {
        if (count > XML::SpaceLimit - Length) {
            throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Content too big"));
        }
        const std::size_t needed = Length + count;
        Storage.resize(std::max(needed, 2 * Capacity));
        Buffer = Storage.data();
        Capacity = Storage.size();
    }

    // The next run of ordinary text or CDATA bytes, consumed exactly as
    // AppendText would.
    void TakeTextRun(std::size_t run) {
        if (run > Capacity - Length) {
            Grow(run);
        }
        std::memcpy(Buffer + Length, Input.Here(), run);
        Input.Advance(run);
        Length += run;
    }

    // The same for tag bytes, consumed as AppendTag would.
    void TakeTagRun(std::size_t run) {
        const std::size_t room = Limit - Length;
        const std::size_t take = run < room ? run : room;
        std::memcpy(Buffer + Length, Input.Here(), take);
        Input.Advance(take);
        Length += take;
        if (Length >= Limit) {
            throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Tag too long"));
        }
    }

    // Direct input only, between nodes (no text collected, no entity open):
    // the blanks before the next byte, then a text run that an entity does
    // not interrupt, as one node made straight from the input, then the tag
    // after it. False when the next byte is for the byte loop (an entity, or
    // the end of the input).
    bool TakePlainText() {
        const char* at = Input.Here();
        const char* const end = at + Input.Left();
        const char* text = at;
        while (text != end && IsBlank(*text)) {
            ++text;
        }
        if (text != at) {
            BlankSkipped = true;
            Input.Advance(static_cast<std::size_t>(text - at));
        }
        if (text == end || *text == '&') {
            return false;
        }
        if (*text != '<') {
            const std::size_t run = RunBeforeAny<'<', '&'>(text, static_cast<std::size_t>(end - text));
            if (text + run == end) {
                Input.Advance(run); // text the input ends in is dropped
                return false;
            }
            if (text[run] == '&') {
                TakeTextRun(run);
                return true;
            }
            if (Current) {
                Append(Current, Depth, Document.MakeText({text, run}, BlankSkipped));
            }
            BlankSkipped = false;
            Input.Advance(run);
        }
        Input.Advance(1); // the "<"
        ReadTag();
        return true;
    }

    // Direct input only, after "&": an entity whose ";" comes before any "<"
    // (the byte loop reads the others), its character appended to the text.
    bool TakeEntity() {
        const char* const at = Input.Here();
        const std::size_t left = Input.Left();
        std::size_t k = 0;
        int length = 0;
        char name[EntityLimit];
        for (; k < left && at[k] != ';'; ++k) {
            const char c = at[k];
            if (c == '<') {
                return false;
            }
            // A second "&" changes nothing; the name keeps its first bytes.
            if (c != '&' && length < EntityLimit) {
                name[length++] = c;
            }
        }
        if (k == left) {
            return false;
        }
        char bytes[4];
        const int count = XML::EntityText({name, static_cast<std::size_t>(length)}, bytes);
        for (int b = 0; b < count; ++b) {
            AppendText(bytes[b]);
        }
        Input.Advance(k + 1);
        // The text after it, blanks included: the entity began it.
        TakeTextRun(RunBeforeAny<'<', '&'>(Input.Here(), Input.Left()));
        return true;
    }

    // Direct input only, after "<": a tag without a declaration, a NUL or an
    // open quote, shorter than the limit, read from the input where it lies.
    // False (nothing consumed) for the byte loop to read it.
    bool TakePlainTag() {
        const char* const at = Input.Here();
        const std::size_t left = Input.Left();
        int32_t slots = 1;
        std::size_t k = 0;
        for (;;) {
            while (k < left && !kTagStop[static_cast<unsigned char>(at[k])]) {
                ++k;
            }
            if (k == left) {
                return false;
            }
            const char c = at[k];
            if (c == '>') {
                break;
            }
            if (c == '!' || c == '\0') {
                return false;
            }
            if (c == '=') {
                ++slots;
                ++k;
                continue;
            }
            // A quoted value runs to the same quote.
            ++k;
            k += c == '"' ? RunBeforeAny<'"', '\0'>(at + k, left - k) : RunBeforeAny<'\'', '\0'>(at + k, left - k);
            if (k == left || at[k] == '\0') {
                return false;
            }
            ++k;
        }
        if (k >= Limit) {
            return false;
        }
        Input.Advance(k + 1);
        ExamineTag(at, k, slots);
        return true;
    }

    void ReadTag() {
        if (Length > 0) {
            if (Current) {
                Append(Current, Depth, Document.MakeText({Buffer, Length}, BlankSkipped));
            }
            BlankSkipped = false;
        }
        Length = 0;
        if constexpr (Source::Direct) {
            if (TakePlainTag()) {
                return;
            }
        }
        char quote = 0; // the quote of the value being read, 0 outside one
        bool declaration = false;
        for (;;) {
            if constexpr (Source::Direct) {
                if (!declaration) {
                    TakeTagRun(quote != 0 ? RunBefore(Input.Here(), Input.Left(), quote)
                                          : RunBeforeAny<'>', '!', '"', '\''>(Input.Here(), Input.Left()));
                }
            }
            char c;
            if (!Input.Get(c)) {
                break;
            }
            if (c == '>' && quote == 0) {
                break;
            }
            if (c == '!' && quote == 0) {
                declaration = true;
            } else if (!declaration) {
                AppendTag(c);
                quote = NextQuote(quote, c);
            } else if (c == '[') {
                ReadKeyword();
            }
        }
        if (declaration) {
            // Comments and doctypes leave nothing; CDATA text stays pending.
            return;
        }
        // The tag's text ends at a NUL it holds.
        const std::size_t size = strnlen(Buffer, Length);
        Length = 0;
        ExamineTag(Buffer, size, 0);
    }

    // What the text of a tag (between "<" and ">", no NUL in it) stands for.
    // slots: as MakeElement takes it, 0 when not counted.
    void ExamineTag(const char* tag, std::size_t size, int32_t slots) {
        const std::string_view text(tag, size);
        if (text.starts_with('?')) {
            const std::string_view name = text.substr(1);
            if (!StartsNoCase(name, "xml ") && !StartsNoCase(name, "xml-stylesheet") && !StartsNoCase(name, "xml:")) {
                throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Not XML document"));
            }
        } else if (text.starts_with('/')) {
            if (!Current) {
                throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Unexpected end tag"));
            }
            Current = Current->Parent;
            --Depth;
        } else {
            StartElement(tag, size, slots);
        }
    }

    // After "[" in a declaration: the keyword up to the next "[", then for
    // CDATA the text up to the first "]]".
    void ReadKeyword() {
        char keyword[KeywordLimit + 1];
        int keywordLength = 0;
        char c;
        while (Input.Get(c) && c != '[') {
            if (keywordLength < KeywordLimit) {
                keyword[keywordLength++] = c;
            }
        }
        keyword[keywordLength] = '\0';
        if (!StartsNoCase(keyword, "CDATA")) {
            return;
        }
        bool bracket = false;
        for (;;) {
            if constexpr (Source::Direct) {
                if (!bracket) {
                    TakeTextRun(RunBefore(Input.Here(), Input.Left(), ']'));
                }
            }
            if (!Input.Get(c)) {
                return;
            }
            if (c == ']') {
                if (bracket) {
                    return;
                }
                bracket = true;
                continue;
            }
            if (bracket) {
                AppendText(']');
                bracket = false;
            }
            AppendText(c);
        }
    }

    void StartElement(const char* tag, std::size_t size, int32_t slots) {
        const bool empty = size > 0 && tag[size - 1] == '/';
        if (empty) {
            --size;
        }
        if (size == 0) {
            return;
        }
        XML::Node* parent = Current ? Current : Document.Root;
        const int32_t nodeDepth = Current ? Depth + 1 : (Document.Root ? 2 : 1);
        if (nodeDepth > XML::MaxDepth) {
            throw StreamException(QT_TRANSLATE_NOOP("vorda::NetworkText", "Content too big"));
        }
        XML::Node* node = slots > 0 ? Document.MakeElement({tag, size}, BlankSkipped, slots)
                                    : Document.MakeElement({tag, size}, BlankSkipped);
        BlankSkipped = false;
        if (parent) {
            Append(parent, nodeDepth - 1, node);
        } else {
            Document.Root = node;
        }
        if (!empty) {
            Current = node;
            Depth = nodeDepth;
            LastChildSlot(Depth) = nullptr;
        }
    }

    // The last child of the open element at a depth (1 is the root): nodes
    // keep no link to their last child, so appending needs it from here.
    XML::Node*& LastChildSlot(int32_t at) {
        if (LastChildren.size() <= static_cast<std::size_t>(at)) {
            LastChildren.resize(static_cast<std::size_t>(at) + 1, nullptr);
        }
        return LastChildren[static_cast<std::size_t>(at)];
    }

    void Append(XML::Node* parent, int32_t parentDepth, XML::Node* child) {
        XML::Node*& last = LastChildSlot(parentDepth);
        if (!last && parentDepth == 1) {
            // The root of an earlier Parse into the same document may have children.
            last = parent->FirstChild;
            while (last && last->Next) {
                last = last->Next;
            }
        }
        XML::AddChild(parent, last, child);
        last = child;
    }

    XML& Document;
    Source& Input;
    std::vector<char>& Storage;
    char* Buffer;         // text or tag being collected: storage's bytes
    std::size_t Capacity; // storage's size, at least BufferLimit + 1
    std::vector<XML::Node*> LastChildren;
    std::size_t Length = 0;
    XML::Node* Current = nullptr;
    int32_t Depth = 0; // of current; 0 when there is none
    bool InEntity = false;
    bool BlankSkipped = false; // since the last node, for the next one's BlankBefore
    char Entity[EntityLimit + 1];
    int EntityLength = 0;
};

template <typename Source>
void Run(XML& document, Source& source) {
    // One collecting buffer per thread, kept between documents: Parse does
    // not re-enter itself, and a fresh 128 KiB block per call costs more than
    // a small document's parse.
    // A buffer that grew for a long text goes back to its usual size after.
    constexpr std::size_t usual = XML::BufferLimit + 1;
    thread_local std::vector<char> buffer(usual);
    struct Shrink {
        ~Shrink() {
            if (buffer.size() > usual) {
                std::vector<char>(usual).swap(buffer);
            }
        }
    } shrink;
    Parser<Source>(document, source, buffer).Run();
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
    for (Node* at = node; at; at = NextInside(node, at)) {
        if (EqualsNoCase(at->Tag, name)) {
            return at;
        }
    }
    return nullptr;
}

bool XML::BlankBefore(const Node* node) {
    return node && (node->Text ? node->Text : node->Tag)[-1] != 0;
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
    const Node* text = Find(node, TextRunName);
    return text ? static_cast<const char*>(text->Text) : nullptr;
}

void XML::AddChild(Node* parent, Node* lastChild, Node* child) {
    child->Parent.Set(parent);
    child->Next.Set(nullptr);
    if (lastChild) {
        lastChild->Next.Set(child);
    } else {
        parent->FirstChild.Set(child);
    }
}

char XML::EntityChar(std::string_view name) {
    const auto is = [name](std::string_view known) {
        for (std::size_t k = 0; k < known.size(); ++k) {
            if (Lower(name[k]) != known[k]) {
                return false;
            }
        }
        return true;
    };
    switch (name.size()) {
    case 2:
        return is("lt") ? '<' : is("gt") ? '>' : ' ';
    case 3:
        return is("amp") ? '&' : ' ';
    case 4:
        return is("quot") ? '"' : is("apos") || is("#039") ? '\'' : ' ';
    default:
        return ' ';
    }
}

int XML::EntityText(std::string_view name, char (&bytes)[4]) {
    // "#" and decimal digits, or "#x" and hexadecimal digits, naming a
    // character; anything else is a name for EntityChar ("#039" included).
    const bool numeric = name.size() >= 2 && name[0] == '#';
    const bool hex = numeric && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = numeric ? name.substr(hex ? 2 : 1) : std::string_view();
    uint32_t code = 0;
    for (char c : digits) {
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0) {
            code = 0;
            break;
        }
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        if (code > 0x10FFFF) {
            code = 0;
            break;
        }
    }
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
        bytes[0] = EntityChar(name);
        return 1;
    }
    return Utf8Bytes(code, bytes);
}

} // namespace vorda
