#include "net/Exceptions.h"
#include "net/MemStream.h"
#include "net/Xml.h"
#include "net/XmlEncoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace vorda {

using namespace std::string_literals;

namespace {

// Hands out its bytes through Read only, so the parser takes its general
// path instead of reading MemStream memory directly.
class TrickleStream final : public Stream {
public:
    explicit TrickleStream(std::string content)
        : Bytes(std::move(content)) {}
    int32_t Read(void* destination, int32_t count) override {
        if (count < 0 || At + static_cast<std::size_t>(count) > Bytes.size()) {
            return 0;
        }
        Bytes.copy(static_cast<char*>(destination), static_cast<std::size_t>(count), At);
        At += static_cast<std::size_t>(count);
        BytesRead += count;
        return count;
    }
    bool AtEnd() override { return At >= Bytes.size(); }

private:
    std::string Bytes;
    std::size_t At = 0;
};

// Elements as name[attr=value,...](children), text runs as "text".
std::string Dump(const XML::Node* node) {
    if (node->Text) {
        return '"' + std::string(node->Text) + '"';
    }
    std::string out = node->Name();
    if (node->AttrCount > 1) {
        out += '[';
        for (int32_t k = 1; k < node->AttrCount; ++k) {
            out += (k > 1 ? "," : "") + std::string(node->Tag + node->Attrs[k].Name) + '=' +
                   std::string(node->Tag + node->Attrs[k].Value);
        }
        out += ']';
    }
    if (node->FirstChild) {
        out += '(';
        for (const XML::Node* child = node->FirstChild; child; child = child->Next) {
            EXPECT_EQ(child->Parent, node);
            out += (child != node->FirstChild ? "," : "") + Dump(child);
        }
        out += ')';
    }
    return out;
}

// Every node in document order, "~" before those with BlankBefore.
std::string Marks(XML::Node* root) {
    std::string out;
    for (XML::Node* at = root; at; at = XML::NextInside(root, at)) {
        out += (XML::BlankBefore(at) ? "~" : "") + std::string(at->Text ? at->Text : at->Name()) + "|";
    }
    return out;
}

struct Outcome {
    std::string Tree;  // Dump of the root, "" without one
    std::string Error; // message of the StreamException, "" without one
    int32_t BytesRead = 0;
};

template <typename S>
Outcome ParseWith(S& stream) {
    XML document;
    Outcome outcome;
    try {
        document.Parse(stream);
    } catch (const StreamException& e) {
        outcome.Error = e.Message;
    }
    outcome.Tree = document.Root ? Dump(document.Root) : "";
    outcome.BytesRead = stream.BytesRead;
    return outcome;
}

// Long texts are shown by their start and size only.
std::string Brief(const std::string& text) {
    return text.size() <= 120 ? text : text.substr(0, 60) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Parses through both byte paths and checks that they agree.
Outcome Parse(const std::string& text) {
    MemStream memory(text.data(), static_cast<int32_t>(text.size()));
    const Outcome direct = ParseWith(memory);
    TrickleStream trickle(text);
    const Outcome general = ParseWith(trickle);
    EXPECT_TRUE(direct.Tree == general.Tree) << Brief(direct.Tree) << "\n  through Read " << Brief(general.Tree);
    EXPECT_EQ(direct.Error, general.Error);
    EXPECT_EQ(direct.BytesRead, general.BytesRead);
    EXPECT_EQ(memory.Pos, direct.BytesRead);
    return direct;
}

struct Case {
    std::string Input;
    std::string Tree;
    std::string Error = "";
};

void Check(const Case& c) {
    SCOPED_TRACE(Brief(c.Input));
    const Outcome outcome = Parse(c.Input);
    EXPECT_TRUE(outcome.Tree == c.Tree) << Brief(outcome.Tree) << "\n  expected " << Brief(c.Tree);
    EXPECT_EQ(outcome.Error, c.Error);
}

} // namespace

TEST(XmlParse, BuildsTheTree) {
    const Case cases[] = {
        {"<a><b>1</b>2</a>", R"(a(b("1"),"2"))"},
        {"<a/><b>x</b>", R"(a(b("x")))"},
        {"<a></a><b><c/></b>", "a(b(c))"},
        {"lost<a>x</a>lost too<b/>", R"(a("x",b))"},
        {"<a> \t\r\n x y  </a>", R"(a("x y  "))"},
        {"<a>\n  <b/>\n</a>", "a(b)"},
        {"<a><b>text", "a(b)"},
        {"<a x=\"1\"", "a[x=1]"},
        {"<a><></a>", "a"},
        {"<rdf:RDF xmlns:rdf=\"u\"><rdf:li/></rdf:RDF>", "rdf:RDF[xmlns:rdf=u](rdf:li)"},
        {"<a></b></c></d>", "a", "Unexpected end tag"},
        {"</a>", "", "Unexpected end tag"},
        {"<a>1</a></a>", R"(a("1"))", "Unexpected end tag"},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

TEST(XmlParse, DecodesEntitiesAndCharacterReferences) {
    const Case cases[] = {
        {"<a>x &amp; y</a>", R"(a("x & y"))"},
        {"<a>it&#039;s &QUOT;&Lt;&gT;&quot;</a>", R"(a("it's "<>""))"},
        {"<a>&apos;quoted&APOS; it&apos;s</a>", R"(a("'quoted' it's"))"},
        {"<a>&nbsp;x&copy;</a>", R"(a(" x "))"},
        {"<a>a&bcdefghijklmnopqrstuvwxyz;z</a>", R"(a("a z"))"},
        {"<a>&a&mp;</a>", R"(a("&"))"},
        {"<a>&am<b/>p;</a>", R"(a(b,"&"))"},
        {"<a b=\"&amp;\"/>", "a[b=&amp;]"},
        // Character references become the UTF-8 bytes of their character.
        {"<a>It&#8217;s &#x2014; &#X2014;&#39;&#x41;</a>", "a(\"It\xE2\x80\x99s \xE2\x80\x94 \xE2\x80\x94'A\")"},
        {"<a>&#233;&#x1F600;&#x10FFFF;</a>", "a(\"\xC3\xA9\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\")"},
        // No character: zero, a surrogate, past U+10FFFF, not a number.
        {"<a>[&#0;][&#xD800;][&#x110000;][&#99999999999;][&#12a;][&#x;][&#;]</a>", R"(a("[ ][ ][ ][ ][ ][ ][ ]"))"},
        {"<a>&#0000000000000065;</a>", "a(\"\x06\")"}, // the name is cut after 16 characters
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

TEST(XmlParse, SkipsDeclarationsAndKeepsCdataText) {
    const Case cases[] = {
        {"<a>1<!-- note -->2</a>", R"(a("1","2"))"},
        {"<a><!-- x > y -->z</a>", R"(a("y -->z"))"},
        {"<!DOCTYPE rss><rss/>", "rss"},
        {"<a><![CDATA[a<b]]></a>", R"(a("a<b"))"},
        {"<a><![CDATA[x]y]]></a>", R"(a("x]y"))"},
        {"<a><![CDATA[x]]y]]></a>", R"(a("x"))"},
        {"<a><![cdata[ q ]]>tail &amp; more</a>", R"(a(" q tail & more"))"},
        {"<a><![CDATA[1]]><![CDATA[2]]></a>", R"(a("1","2"))"},
        {"<![CDATA[lost]]><a/>", "a"},
        {"<a><![CDATA[open", "a"},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

// Blanks the tree does not keep are marked on the node after them, so that
// text where they matter can put them back.
TEST(XmlParse, MarksTheBlanksItDropped) {
    const std::string text = "<d>\n <p>First <em>xhtml</em> paragraph.</p>\n<p><b>a</b> <i>b</i><i>c</i></p>"
                             "<q><s>x</s> </q>y<!-- c --> z<![CDATA[ k]]></d>";
    const std::string expected = "d|~p|First |em|xhtml|~paragraph.|~p|b|a|~i|b|i|c|q|s|x|~y|~z| k|";
    MemStream memory(text.data(), static_cast<int32_t>(text.size()));
    XML direct;
    direct.Parse(memory);
    EXPECT_EQ(Marks(direct.Root), expected);
    TrickleStream trickle(text);
    XML general;
    general.Parse(trickle);
    EXPECT_EQ(Marks(general.Root), expected);
    EXPECT_FALSE(XML::BlankBefore(nullptr));
}

// The memory path reads runs of bytes at once; on any input it must build
// what reading byte by byte builds, blank marks included, and stop where that
// stops. Inputs are made of the pieces where the two could part.
TEST(XmlParse, ReadingMemoryAgreesWithReadingByteByByte) {
    static constexpr std::string_view pieces[] = {
        "<",     ">",  "</", "/>", "<a>",  "</a>", "<b x=\"1\">", "&",       ";",  "&amp;",       "&lt",       "#x41",
        "&#",    "\"", "'",  "=",  "!",    "<!--", "-->",         "[",       "]",  "]]",          "<![CDATA[", "<?xml ",
        "<?php", " ",  "\n", "\t", "text", "b c",  "x='y'",       {"\0", 1}, "&&", "<!DOCTYPE x>"};
    uint32_t seed = 20270103;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int round = 0; round < 4000; ++round) {
        std::string text = next(2) ? "<r>" : "";
        for (uint32_t count = 1 + next(24); count > 0; --count) {
            text += pieces[next(std::size(pieces))];
        }
        MemStream memory(text.data(), static_cast<int32_t>(text.size()));
        TrickleStream trickle(text);
        XML direct, general;
        std::string directError, generalError;
        try {
            direct.Parse(memory);
        } catch (const StreamException& e) {
            directError = e.Message;
        }
        try {
            general.Parse(trickle);
        } catch (const StreamException& e) {
            generalError = e.Message;
        }
        const auto tree = [](const XML& document) {
            return document.Root ? Dump(document.Root) + " " + Marks(document.Root) : "";
        };
        if (tree(direct) != tree(general) || directError != generalError || memory.BytesRead != trickle.BytesRead) {
            ADD_FAILURE() << "input " << testing::PrintToString(text) << "\n memory: " << tree(direct) << " "
                          << directError << " at " << memory.BytesRead << "\n bytes:  " << tree(general) << " "
                          << generalError << " at " << trickle.BytesRead;
            break;
        }
    }
}

TEST(XmlParse, AcceptsOnlyXmlProcessingInstructions) {
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "a"},
        {"<?XML version=\"1.0\"?><a/>", "a"},
        {"<?xml-stylesheet href=\"s.xsl\"?><a/>", "a"},
        {"<a><?xml:ns x?><b/></a>", "a(b)"},
        {"<?php echo 1; ?><a/>", "", "Not XML document"},
        {"<?xml?><a/>", "", "Not XML document"},
        {"<a/><?php?>", "a", "Not XML document"},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

TEST(XmlParse, ReadsQuotedAttributesOnly) {
    const Case cases[] = {
        {"<a  x=\"1\"  y = \"two words\" z=\"k=v\"/>", "a[x=1,y=two words,z=k=v]"},
        {"<a b=\"x>y\" c=\"\"/>", "a[b=x>y,c=]"},
        {"<a b c=\"1\"/>", "a[b=1]"},
        {"<a\tb=\"1\"\n/>", "a[b=1]"},
        // Single quotes as the daily rate file writes them; the other quote is an ordinary byte.
        {"<Cube time='2026-12-21'><Cube currency='USD' rate='1.0921'/></Cube>",
         "Cube[time=2026-12-21](Cube[currency=USD,rate=1.0921])"},
        {"<a b='x>y' c=''/>", "a[b=x>y,c=]"},
        {"<a b='say \"hi\"' c=\"it's\" d='k=v'/>", "a[b=say \"hi\",c=it's,d=k=v]"},
        {"<a b='5\" > x' c=\"1' > y\">t</a>", R"(a[b=5" > x,c=1' > y]("t"))"},
        {"<a b='open", "a[b=open]"},
        {"<a b='1\"/>", "a[b=1\"/>]"},
        {"<a b=`1`/>", "", "Bad tag value"},
        {"<a b=/>", "", "Bad tag value"},
        {"<a b= >", "", "Bad tag value"},
        {"<a b=1>", "", "Bad tag value"},
        {"<a b>", "", "Too many attributes"},
        {"<a b=\"1\" c/>", "", "Too many attributes"},
        {"<r><a b=\"1\" c/></r>", "r", "Too many attributes"},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

// Only a tag (name and attributes) is limited in length; text and CDATA of
// any size are read, however they are split.
TEST(XmlParse, LimitsTagsButNotText) {
    const std::string full(XML::BufferLimit, 'x');
    const std::string big(3 * XML::BufferLimit + 17, 'y');
    const std::string tag = "<a b=\"" + std::string(XML::BufferLimit - 7, 'v') + "\"";
    const Case cases[] = {
        {"<a>" + full + "</a>", "a(\"" + full + "\")"},
        {"<a>" + big + "x&amp;</a>", "a(\"" + big + "x&\")"},
        {"<a>" + full + "&#8217;</a>", "a(\"" + full + "\xE2\x80\x99\")"},
        {"<a>" + std::string(XML::BufferLimit + 50, ' ') + "x</a>", R"(a("x"))"},
        {tag + ">", "a[b=" + std::string(XML::BufferLimit - 7, 'v') + "]"},
        {tag + " >", "", "Tag too long"},
        {"<" + full + ">", "", "Tag too long"},
        {"<a><![CDATA[" + big + "]]></a>", "a(\"" + big + "\")"},
        {"<a><![CDATA[" + big + "]x]]>y&lt;</a>", "a(\"" + big + "]xy<\")"},
        {"<a>t<![CDATA[" + big + "]]></a>", "a(\"t\",\"" + big + "\")"},
        {"<a>&" + std::string(1000, 'e') + ";</a>", R"(a(" "))"},
        {"<!" + std::string(1000, '[') + "<a/>", ""},
    };
    for (const auto& c : cases) {
        Check(c);
    }
    // The buffer that grew for them is back to its size for the next document.
    EXPECT_EQ(Parse("<a>short</a>").Tree, R"(a("short"))");
}

TEST(XmlParse, LimitsTheNestingDepth) {
    const auto nested = [](int depth) {
        std::string text;
        for (int k = 0; k < depth; ++k) {
            text += "<e>";
        }
        return text + "<leaf/>";
    };
    for (int depth : {XML::MaxDepth - 1, XML::MaxDepth}) { // the leaf one deeper
        SCOPED_TRACE(depth);
        const std::string text = nested(depth);
        MemStream stream(text.data(), static_cast<int32_t>(text.size()));
        XML document;
        if (depth < XML::MaxDepth) {
            document.Parse(stream);
            EXPECT_NE(document.Find("leaf"), nullptr);
        } else {
            EXPECT_THROW(document.Parse(stream), StreamException);
            EXPECT_EQ(document.Find("leaf"), nullptr);
        }
    }
    // Closing tags bring the depth back down.
    std::string wide;
    for (int k = 0; k < 3 * XML::MaxDepth; ++k) {
        wide += "<e><f>x</f></e>";
    }
    EXPECT_EQ(Parse("<r>" + wide + "</r>").Error, "");
}

TEST(XmlParse, StopsOnAStreamThatRefusesToRead) {
    Stream never; // never at its end, never delivers a byte
    XML document;
    document.Parse(never);
    EXPECT_EQ(document.Root, nullptr);

    const std::string text = "xx<a>1</a>";
    MemStream stream(text.data(), static_cast<int32_t>(text.size()));
    stream.Pos = -3;
    document.Parse(stream);
    EXPECT_EQ(document.Root, nullptr);
    stream.Pos = 2;
    document.Parse(stream);
    ASSERT_NE(document.Root, nullptr);
    EXPECT_EQ(Dump(document.Root), R"(a("1"))");
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(stream.BytesRead, 8);
}

namespace {

struct LookupFixture : testing::Test {
    void SetUp() override {
        const std::string text = "<rss version=\"2.0\"><channel><title>Feed</title>"
                                 "<item><category><title>inner</title></category><title>outer</title></item>"
                                 "<item Rel=\"a\" rel=\"b\" HREF=\"h\"><link/><description>d</description></item>"
                                 "</channel></rss>";
        MemStream stream(text.data(), static_cast<int32_t>(text.size()));
        Document.Parse(stream);
        ASSERT_NE(Document.Root, nullptr);
        Channel = Document.Root->FirstChild;
        FirstItem = Channel->FirstChild->Next;
        SecondItem = FirstItem->Next;
    }
    XML Document;
    XML::Node* Channel = nullptr;
    XML::Node* FirstItem = nullptr;
    XML::Node* SecondItem = nullptr;
};

} // namespace

TEST_F(LookupFixture, FindWalksTheSubtreeDepthFirstInDocumentOrder) {
    EXPECT_EQ(Document.Find("RSS"), Document.Root);
    EXPECT_EQ(XML::FirstText(XML::Find(FirstItem, "title")), "inner"s);
    EXPECT_EQ(XML::FirstText(Document.Find("Title")), "Feed"s);
    EXPECT_EQ(XML::Find(FirstItem, "description"), nullptr) << "a later sibling's subtree is not searched";
    EXPECT_EQ(XML::Find(SecondItem, "description")->Parent, SecondItem);
    EXPECT_EQ(XML::Find(FirstItem, "item"), FirstItem);
    EXPECT_EQ(XML::Find(FirstItem->FirstChild, "category"), FirstItem->FirstChild);
    EXPECT_EQ(Document.Find("missing"), nullptr);
    EXPECT_EQ(XML::Find(nullptr, "rss"), nullptr);
    EXPECT_EQ(XML().Find("rss"), nullptr);
}

TEST_F(LookupFixture, FirstTextAndAttrAnswerNullWhenAbsent) {
    XML::Node* text = XML::Find(Channel, "[DATA]");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Text, "Feed");
    EXPECT_EQ(XML::FirstText(text), nullptr) << "a text run has no text below it";
    EXPECT_EQ(XML::FirstText(XML::Find(SecondItem, "link")), nullptr);
    EXPECT_EQ(XML::FirstText(nullptr), nullptr);
    EXPECT_STREQ(XML::FirstText(SecondItem), "d");

    EXPECT_STREQ(XML::Attr(Document.Root, "VERSION"), "2.0");
    EXPECT_STREQ(XML::Attr(SecondItem, "rel"), "a") << "the first match wins";
    EXPECT_STREQ(XML::Attr(SecondItem, "href"), "h");
    EXPECT_EQ(XML::Attr(SecondItem, "item"), nullptr) << "the name is not an attribute";
    EXPECT_EQ(XML::Attr(SecondItem, "re"), nullptr);
    EXPECT_EQ(XML::Attr(nullptr, "rel"), nullptr);
}

TEST(XmlNode, AddChildAppendsInOrder) {
    XML document;
    document.Root = document.MakeElement("root");
    XML::Node* first = document.MakeElement("first");
    XML::Node* middle = document.MakeText("middle");
    XML::AddChild(document.Root, nullptr, first);
    XML::AddChild(document.Root, first, middle);
    XML::AddChild(document.Root, middle, document.MakeElement("last k=\"v\""));
    XML::AddChild(first, nullptr, document.MakeElement("inner"));
    EXPECT_EQ(Dump(document.Root), R"(root(first(inner),"middle",last[k=v]))");
    EXPECT_THROW(document.MakeElement("a b"), StreamException);
}

TEST(XmlNode, EntityCharKnowsTheXmlNames) {
    const struct {
        const char* Name;
        char Character;
    } cases[] = {{"amp", '&'}, {"QUOT", '"'}, {"apos", '\''}, {"#039", '\''}, {"lt", '<'},
                 {"Gt", '>'},  {"nbsp", ' '}, {"#39", ' '},   {"", ' '},      {"ampx", ' '}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(XML::EntityChar(c.Name), c.Character);
    }
}

TEST(XmlNode, WalksDeepTreesWithoutRecursion) {
    XML document;
    document.Root = document.MakeElement("root");
    XML::Node* at = document.Root;
    for (int k = 0; k < 200000; ++k) {
        XML::Node* child = document.MakeElement("e");
        XML::AddChild(at, nullptr, child);
        XML::AddChild(at, child, document.MakeText("t"));
        at = child;
    }
    EXPECT_EQ(document.Find("missing"), nullptr);
    EXPECT_STREQ(XML::FirstText(document.Root), "t");
}

// A thread's documents share one range in turn: documents alive at once, and one
// that outlives the thread that read it, keep their own trees.
TEST(XmlParse, DocumentsKeepTheirTreesWhileOthersComeAndGo) {
    const auto parsed = [](const std::string& text) {
        auto document = std::make_unique<XML>();
        MemStream memory(text.data(), static_cast<int32_t>(text.size()));
        document->Parse(memory);
        return document;
    };
    const std::string big = "<a>" + std::string(300000, 'x') + "<b c='d'/></a>";
    std::unique_ptr<XML> first = parsed(big);
    std::unique_ptr<XML> second = parsed("<e>f</e>");
    first.reset();
    std::unique_ptr<XML> third = parsed("<g h='i'>j</g>");
    std::unique_ptr<XML> fromThread;
    std::thread([&] { fromThread = parsed("<k><l>m</l></k>"); }).join();
    std::unique_ptr<XML> afterThread = parsed(big);
    EXPECT_EQ(Dump(second->Root), "e(\"f\")");
    EXPECT_EQ(Dump(third->Root), "g[h=i](\"j\")");
    EXPECT_EQ(Dump(fromThread->Root), "k(l(\"m\"))");
    EXPECT_EQ(Dump(afterThread->Root), "a(\"" + std::string(300000, 'x') + "\",b[c=d])");
}

TEST(XmlParse, KeepsWhatWasBuiltBeforeAnError) {
    const std::string text = "<a><b>1</b><c x=1/></a>";
    MemStream stream(text.data(), static_cast<int32_t>(text.size()));
    XML document;
    EXPECT_THROW(document.Parse(stream), StreamException);
    ASSERT_NE(document.Root, nullptr);
    EXPECT_EQ(Dump(document.Root), R"(a(b("1")))");
    EXPECT_EQ(stream.Pos, 19) << "stops just after the tag it refused";
}

TEST(XmlEncoding, FollowsTheByteOrderMarkThenTheCharsetThenTheDeclaration) {
    using E = TextEncoding;
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>";
    const struct {
        std::string Bytes;
        std::string Charset;
        E Encoding;
        std::size_t Skip = 0;
        std::string Name = "";
    } cases[] = {
        {"<a/>", "", E::Utf8},
        {latin1, "", E::Windows1252},
        {"<?xml version='1.0' encoding='windows-1252' standalone='yes'?><a/>", "", E::Windows1252},
        {"\n<?xml version=\"1.0\" encoding = \"us-ascii\"?>", "", E::Windows1252},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "", E::Utf8},
        {"<?xml version=\"1.0\"?><a encoding=\"latin1\"/>", "", E::Utf8}, // not in the declaration
        {latin1, "utf-8", E::Utf8},                                       // the server's charset first
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "\"ISO-8859-1\"", E::Windows1252},
        {latin1, "no-such-charset", E::Windows1252},
        {"\xEF\xBB\xBF" + latin1, "iso-8859-1", E::Utf8, 3}, // the byte order mark before all
        {"\xFF\xFE<\0a\0/\0>\0"s, "utf-8", E::Utf16LE, 2},
        {"\xFE\xFF\0<\0a\0/\0>"s, "", E::Utf16BE, 2},
        {"<\0?\0x\0m\0l\0"s, "", E::Utf16LE},
        {"\0<\0?\0x\0m\0l"s, "", E::Utf16BE},
        {"\0<\0a\0/\0>"s, "UTF-16", E::Utf16BE},
        {"<\0a\0/\0>\0"s, "utf-16", E::Utf16LE},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "", E::Utf8}, // read as ASCII, so not UTF-16
        {"<?xml version=\"1.0\" encoding=\"Windows-1251\"?>", "", E::Other, 0, "windows-1251"},
        {"<a/>", "KOI8-R", E::Other, 0, "koi8-r"},
        {"<?xml version=\"1.0\" encoding=\"x-made-up\"?>", "", E::Utf8},
        {"<?xml version=\"1.0\" encoding=\"UTF-8//IGNORE\"?>", "", E::Utf8}, // only plain names
        {"<?xml version=\"1.0\" encoding=\"latin1", "", E::Utf8},            // never closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Brief(c.Bytes) + " / " + c.Charset);
        const DocumentEncodingDef encoding = DocumentEncoding(c.Bytes, c.Charset);
        EXPECT_EQ(encoding.Encoding, c.Encoding);
        EXPECT_EQ(encoding.SkipBytes, c.Skip);
        EXPECT_EQ(encoding.Name, c.Name);
    }
}

// Every byte that is no character becomes one U+FFFD; the rest is kept.
TEST(XmlEncoding, ConvertsTheDocumentToUtf8) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"";
    const struct {
        std::string Bytes;
        std::string Charset;
        std::string Utf8;
    } cases[] = {
        {declaration + "ISO-8859-1\"?>Caf\xE9 cr\xE8me \xE0 Z\xFCrich", "",
         declaration + "ISO-8859-1\"?>Caf\u00E9 cr\u00E8me \u00E0 Z\u00FCrich"},
        {"\x93Quoted\x94 \x80 5 \x96 6\x85 \x81\x9F\xFF", "windows-1252",
         "\u201CQuoted\u201D \u20AC 5 \u2013 6\u2026 \uFFFD\u0178\u00FF"},
        {"\xEF\xBB\xBF<a>\xC3\xA9</a>", "", "<a>\xC3\xA9</a>"},
        {"\xFF\xFE<\0\xE9\0=\xD8\0\xDE>\0"s, "", "<\u00E9\U0001F600>"},
        {"\xFE\xFF\0<\xD8\0\0a\xDC\0\0>\0"s, "", "<\uFFFDa\uFFFD>\uFFFD"}, // lone surrogates, an odd byte
        {"\0<\0a\0>"s, "", "<a>"},
        {"<a>\xCF\xF0\xE8\xE2\xE5\xF2</a>", "windows-1251", "<a>\u041F\u0440\u0438\u0432\u0435\u0442</a>"},
        {"a\xA1"
         "b\xC7",
         "iso-8859-6", "a\uFFFDb\u0627"},
        {"x\x82", "shift_jis", "x\uFFFD"}, // cut off by the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Brief(c.Bytes) + " / " + c.Charset);
        std::string converted;
        EXPECT_EQ(DocumentInUtf8(c.Bytes, c.Charset, converted), c.Utf8);
    }
    // UTF-8 is not copied.
    const std::string utf8 = "<a>caf\xC3\xA9</a>";
    std::string converted;
    EXPECT_EQ(DocumentInUtf8(utf8, "", converted).data(), utf8.data());
}

} // namespace vorda
