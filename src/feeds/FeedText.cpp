/*
 * Turns the content of a feed element into the folded text a reader sees, and tells which links
 * are web addresses. EntryText walks the subtree and hands the text runs outside hidden elements
 * to AddRun, which sends HTML source through HtmlReader and other text straight on. Both ways end
 * in one PlainText that lives for the whole walk, so blanks fold across runs and elements too.
 * RoleOf decides for tags in HTML source and for XML elements alike whether they separate words,
 * hide their content or simply drop out.
 */
#include "feeds/FeedText.h"

#include "feeds/HtmlEntities.h"
#include "net/Utf8.h"
#include "net/XmlEncoding.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace vorda {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (Lower(a[k]) != Lower(b[k])) {
            return false;
        }
    }
    return true;
}

// The text a user reads, collected in UTF-8 with its blanks folded.
class PlainText {
public:
    // Blanks are not written when met but noted in Space, and the next text writes the one space.
    // " a \n b " thus becomes "a b": the leading blank finds Out empty, and the trailing one never
    // gets a text after it.
    void Add(std::string_view text) {
        for (std::size_t k = 0; k < text.size();) {
            // A run of bytes that are neither blanks nor the start of U+FFFC.
            std::size_t end = k;
            while (end < text.size() && !IsBlank(text[end]) && text[end] != '\xEF') {
                ++end;
            }
            if (end == k && IsBlank(text[k])) {
                Break();
                ++k;
                continue;
            }
            // Dropped without a space, so text on both sides of it joins up.
            if (end == k && text.substr(k, 3) == "\xEF\xBF\xBC") {
                k += 3; // U+FFFC, where an object was
                continue;
            }
            // Only this one byte is taken here; the rest of the character follows in the next run,
            // with no space in between because Space is already false.
            if (end == k) {
                ++end; // another character that starts with 0xEF
            }
            if (Space) {
                Out += ' ';
                Space = false;
            }
            Out.append(text, k, end - k);
            k = end;
        }
    }
    // Goes through the byte version so that a decoded character obeys the same rules: "&#32;"
    // folds like a typed space and "&#xFFFC;" disappears. A no-break space is none of IsBlank's
    // characters and stays.
    void Add(char32_t character) {
        char bytes[4];
        Add(std::string_view(bytes, static_cast<std::size_t>(Utf8Bytes(character, bytes))));
    }
    // One space before the next text, unless it starts the text.
    void Break() { Space = !Out.empty(); }
    std::string& Text() { return Out; }

private:
    std::string Out;
    bool Space = false;
};

enum class Role {
    Inline, // its text flows on
    Block,  // a space before and after it
    Hidden, // its content is not text to read
};

struct NamedRole {
    std::string_view Name;
    Role Kind;
};

// Every element that is not inline, sorted by name.
constexpr NamedRole Roles[] = {
    {"address", Role::Block},    {"article", Role::Block},   {"aside", Role::Block},    {"audio", Role::Block},
    {"blockquote", Role::Block}, {"br", Role::Block},        {"caption", Role::Block},  {"center", Role::Block},
    {"dd", Role::Block},         {"details", Role::Block},   {"dialog", Role::Block},   {"div", Role::Block},
    {"dl", Role::Block},         {"dt", Role::Block},        {"fieldset", Role::Block}, {"figcaption", Role::Block},
    {"figure", Role::Block},     {"footer", Role::Block},    {"form", Role::Block},     {"h1", Role::Block},
    {"h2", Role::Block},         {"h3", Role::Block},        {"h4", Role::Block},       {"h5", Role::Block},
    {"h6", Role::Block},         {"head", Role::Hidden},     {"header", Role::Block},   {"hr", Role::Block},
    {"iframe", Role::Block},     {"img", Role::Block},       {"li", Role::Block},       {"main", Role::Block},
    {"nav", Role::Block},        {"noscript", Role::Hidden}, {"object", Role::Block},   {"ol", Role::Block},
    {"p", Role::Block},          {"pre", Role::Block},       {"script", Role::Hidden},  {"section", Role::Block},
    {"style", Role::Hidden},     {"summary", Role::Block},   {"table", Role::Block},    {"tbody", Role::Block},
    {"td", Role::Block},         {"template", Role::Hidden}, {"tfoot", Role::Block},    {"th", Role::Block},
    {"thead", Role::Block},      {"tr", Role::Block},        {"ul", Role::Block},       {"video", Role::Block},
};
// RoleOf searches the table by halves, which finds names reliably only in sorted order.
static_assert(std::is_sorted(std::begin(Roles), std::end(Roles),
                             [](const NamedRole& a, const NamedRole& b) { return a.Name < b.Name; }));

// By the element's name without its namespace prefix, in any case.
Role RoleOf(std::string_view name) {
    // "xhtml:div" is looked up as "div".
    const std::size_t colon = name.rfind(':');
    if (colon != std::string_view::npos) {
        name.remove_prefix(colon + 1);
    }
    // Ten characters hold the longest names in the table, "blockquote" and "figcaption", so a
    // longer name cannot match and is inline.
    char lower[10];
    if (name.size() > sizeof lower) {
        return Role::Inline;
    }
    for (std::size_t k = 0; k < name.size(); ++k) {
        lower[k] = Lower(name[k]);
    }
    const std::string_view key(lower, name.size());
    const auto* found = std::lower_bound(std::begin(Roles), std::end(Roles), key,
                                         [](const NamedRole& r, std::string_view n) { return r.Name < n; });
    return found != std::end(Roles) && found->Name == key ? found->Kind : Role::Inline;
}

// Reads HTML source text into what it shows, as the HTML tokenizer reads it:
// "<" begins markup only before a letter, "/", "!" or "?", so "2 < 3" is text.
class HtmlReader {
public:
    HtmlReader(std::string_view source, PlainText& out)
        : Html(source)
        , Text(out) {}

    void Read() {
        while (Position < Html.size()) {
            const char c = Html[Position];
            if (c == '<') {
                Markup();
            } else if (c == '&') {
                Reference();
            } else {
                std::size_t end = Html.find_first_of("<&", Position);
                if (end == std::string_view::npos) {
                    end = Html.size();
                }
                Text.Add(Html.substr(Position, end - Position));
                Position = end;
            }
        }
    }

private:
    // The zero past the end matches none of the characters looked for, so callers can look ahead
    // without checking the length.
    char At(std::size_t k) const { return k < Html.size() ? Html[k] : '\0'; }

    // The end of the tag whose attributes start at from: after its ">", or the
    // end of the text when it never closes. A ">" in a quoted value is not one.
    std::size_t TagEnd(std::size_t from) const {
        // A quote opens a value only right after "=", with blanks allowed between. In <a
        // title="x>y"> the first ">" is jumped over with the value and the second ends the tag; a
        // quote elsewhere is an ordinary character.
        bool afterEquals = false;
        for (std::size_t p = from; p < Html.size(); ++p) {
            const char c = Html[p];
            if (c == '>') {
                return p + 1;
            }
            if (afterEquals && (c == '"' || c == '\'')) {
                // Leaves p on the closing quote; the loop's own step then moves past it.
                p = Html.find(c, p + 1);
                if (p == std::string_view::npos) {
                    return Html.size();
                }
                afterEquals = false;
            } else if (c == '=') {
                afterEquals = true;
            } else if (!IsBlank(c)) {
                afterEquals = false;
            }
        }
        return Html.size();
    }

    // After "needle", or the end of the text.
    std::size_t After(std::string_view needle, std::size_t from) const {
        const std::size_t p = Html.find(needle, from);
        return p == std::string_view::npos ? Html.size() : p + needle.size();
    }

    std::string_view NameAt(std::size_t from) const {
        std::size_t end = from;
        while (end < Html.size() && !IsBlank(Html[end]) && Html[end] != '/' && Html[end] != '>') {
            ++end;
        }
        return Html.substr(from, end - from);
    }

    void Markup() {
        const char next = At(Position + 1);
        // Block tags leave a break, inline tags leave nothing: "a<b>b</b>" reads "ab", while
        // "a<p>b" reads "a b".
        if (IsLetter(next)) {
            const std::string_view name = NameAt(Position + 1);
            const std::size_t end = TagEnd(Position + 1 + name.size());
            const Role role = RoleOf(name);
            if (role == Role::Block) {
                Text.Break();
            }
            Position = end;
            // A tag that never closed has already used up the text, and one ending in "/>" has no
            // content to skip. The shortest tag, "<p>", is three characters long, so both
            // look-backs stay inside the text.
            if (role == Role::Hidden && Html[end - 1] == '>' && Html[end - 2] != '/') {
                SkipTo(name);
            }
        } else if (next == '/' && IsLetter(At(Position + 2))) {
            const std::string_view name = NameAt(Position + 2);
            if (RoleOf(name) == Role::Block) {
                Text.Break();
            }
            Position = TagEnd(Position + 2 + name.size());
        } else if (next == '!' && Html.substr(Position, 4) == "<!--") {
            Position = After("-->", Position + 4);
        } else if (next == '!' || next == '?' || next == '/') {
            // A doctype, a processing instruction, "</>" or another bogus comment.
            Position = After(">", Position + 2);
        } else {
            // Only the "<" is used up; what follows is read as usual. This also covers a "<" at
            // the very end.
            Text.Add(std::string_view("<"));
            ++Position;
        }
    }

    // Past the end tag of a hidden element (script, style, ...).
    void SkipTo(std::string_view name) {
        // The content is searched, not read as markup, so a "<" or "&" in a script means nothing
        // here.
        for (std::size_t p = Html.find("</", Position); p != std::string_view::npos; p = Html.find("</", p + 2)) {
            if (SameNoCase(Html.substr(p + 2, name.size()), name)) {
                Position = TagEnd(p + 2 + name.size());
                return;
            }
        }
        // Without an end tag the rest of the text counts as hidden.
        Position = Html.size();
    }

    // "&name;", "&#digits;" or "&#xhex;" (the ";" may be left out after a
    // number); anything else is an ordinary "&".
    void Reference() {
        // Position stays on the "&" until a reference is recognized, so each failed attempt can
        // fall through to the plain "&" at the end.
        std::size_t p = Position + 1;
        if (At(p) == '#') {
            const bool hex = At(p + 1) == 'x' || At(p + 1) == 'X';
            p += hex ? 2 : 1;
            const std::size_t digits = p;
            char32_t code = 0;
            // For "&#x41;" the digits give 4, then 4 * 16 + 1 = 65, which is "A". The loop accepts
            // hexadecimal digits for both forms, and a decimal number stops at the first letter by
            // the test inside.
            for (; p < Html.size() && std::isxdigit(static_cast<unsigned char>(Html[p])); ++p) {
                const char c = Html[p];
                if (!hex && !std::isdigit(static_cast<unsigned char>(c))) {
                    break;
                }
                // 0..15: c is a hexadecimal digit
                const auto digit = static_cast<char32_t>(c <= '9' ? c - '0' : Lower(c) - 'a' + 10);
                // Once past the last code point the value stays put, so a long row of digits
                // cannot overflow and wrap round to a valid character. NumericCharacter then turns
                // it into U+FFFD.
                code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + digit;
            }
            // "&#;" and "&#x;" have no digits and remain text.
            if (p > digits) {
                Position = At(p) == ';' ? p + 1 : p;
                Text.Add(NumericCharacter(code));
                return;
            }
        } else {
            // Takes names of up to 32 characters, which bounds the look-ahead after a stray "&" in
            // long text.
            while (p < Html.size() && p - Position <= 32 && std::isalnum(static_cast<unsigned char>(Html[p]))) {
                ++p;
            }
            if (At(p) == ';') {
                // Zero means the name is unknown; the reference then stays in the text as written.
                if (const char32_t character = HtmlEntityChar(Html.substr(Position + 1, p - Position - 1))) {
                    Position = p + 1;
                    Text.Add(character);
                    return;
                }
            }
        }
        // One character is used up, so the letters after it come out as ordinary text.
        Text.Add(std::string_view("&"));
        ++Position;
    }

    // As HTML reads a number: 0x80-0x9F as windows-1252 bytes, and no
    // character (zero, a surrogate, past U+10FFFF) as U+FFFD.
    static char32_t NumericCharacter(char32_t code) {
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return 0xFFFD;
        }
        // "&#150;" is 0x96, in windows-1252 the en dash U+2013, where Unicode itself has a control
        // character.
        return code >= 0x80 && code < 0xA0 ? Windows1252Char(static_cast<unsigned char>(code)) : code;
    }

    std::string_view Html;
    PlainText& Text;
    std::size_t Position = 0;
};

void AddRun(const char* run, FeedTextKind kind, PlainText& text) {
    // Plain and XHTML runs are added alike: "<" and "&" in them are characters to show, since
    // XHTML markup arrives as elements.
    if (kind == FeedTextKind::Html) {
        HtmlReader(run, text).Read();
    } else {
        text.Add(std::string_view(run));
    }
}

bool IsBlock(const XML::Node* node) {
    // The Text test comes first, so that only elements are asked for their name.
    return !node->Text && RoleOf(node->Name()) == Role::Block;
}

} // namespace

FeedTextKind AtomTextKind(const char* type) {
    // A missing attribute and an unknown type both end as plain text, so markup in them is shown,
    // not interpreted.
    const std::string_view name = type ? type : "text";
    if (SameNoCase(name, "html") || SameNoCase(name, "text/html")) {
        return FeedTextKind::Html;
    }
    if (SameNoCase(name, "xhtml") || SameNoCase(name, "application/xhtml+xml")) {
        return FeedTextKind::Xhtml;
    }
    return FeedTextKind::Plain;
}

std::u16string EntryText(XML::Node* node, FeedTextKind kind) {
    if (!node) {
        return {};
    }
    PlainText text;
    // A text node can be passed in directly; it has no subtree to walk.
    if (node->Text) {
        AddRun(node->Text, kind, text);
        return Utf8ToWide(text.Text());
    }
    // Through the subtree without recursion, with a step for leaving each element.
    for (XML::Node* at = node->FirstChild; at;) {
        if (XML::BlankBefore(at)) {
            text.Break();
        }
        bool enter = false;
        if (at->Text) {
            AddRun(at->Text, kind, text);
        } else if (RoleOf(at->Name()) != Role::Hidden) {
            if (IsBlock(at)) {
                text.Break();
            }
            enter = at->FirstChild != nullptr;
        }
        if (enter) {
            at = at->FirstChild;
            continue;
        }
        // Climbs until an element with a next sibling is found. Each block left on the way adds
        // its closing break: in "<div><p>a</p></div>b" both p and div are left before "b", and the
        // two breaks still make one space.
        for (;;) {
            if (IsBlock(at)) {
                text.Break();
            }
            if (at->Next) {
                at = at->Next;
                break;
            }
            at = at->Parent;
            // The walk ends here, before the siblings of the starting node, which are not part of
            // its text.
            if (at == node) {
                at = nullptr;
                break;
            }
        }
    }
    return Utf8ToWide(text.Text());
}

bool IsWebLink(const std::string& link) {
    const auto starts = [&link](const char* scheme) {
        std::size_t k = 0;
        for (; scheme[k]; ++k) {
            // The length test comes first, so a link shorter than the scheme is refused. Only the
            // link's letters are lowered, since the schemes below are written in lower case.
            if (k >= link.size() || std::tolower(static_cast<unsigned char>(link[k])) != scheme[k]) {
                return false;
            }
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

} // namespace vorda
