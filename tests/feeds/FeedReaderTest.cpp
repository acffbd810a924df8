/*
 * Passes small RSS, RDF and Atom documents, written inline or read from corpus files, through
 * ReadFeed and checks the FeedReading it returns together with what a FeedRecorder page collected.
 * FeedReading carries the outcome, the refresh period, the More flag and the entry count, while
 * titles, links, descriptions and error texts arrive through the page's callbacks. The later tests
 * leave ReadFeed out and call EntryText, AtomTextKind and IsWebLink directly. Sizes are asserted
 * before entries are indexed, so a short result stops the test instead of reading past the end.
 */
#include "feeds/FeedReader.h"
#include "FeedRecorder.h"
#include "feeds/FeedText.h"
#include "net/MemStream.h"
#include "net/Utf8.h"
#include "net/Xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vorda {

namespace {

std::string Rss(const std::string& channel) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>" + channel + "</channel></rss>";
}

// Numbers start at 1 while the reader's start is a count of entries to skip, so reading from start
// 10 begins at the title n11.
std::string Items(int count, const std::string& prefix = "n") {
    std::string items;
    for (int k = 1; k <= count; ++k) {
        const std::string n = std::to_string(k);
        items += "<item><title>" + prefix + n + "</title><link>https://x.test/" + n + "</link></item>";
    }
    return items;
}

// Binary mode hands over the file's bytes unchanged, which its encoding depends on. Streaming
// rdbuf() leaves the state of the file stream alone, so good() afterwards tells whether the file
// opened. ASSERT needs a void function, so a missing file is reported by EXPECT and yields an
// empty body.
std::string Corpus(const std::string& name) {
    std::ifstream file(std::string(VORDA_SOURCE_DIR) + "/tests/feeds/corpus/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_TRUE(file.good()) << name;
    return bytes.str();
}

// Turns each char into one UTF-16 unit, which is right for ASCII alone; a multi-byte UTF-8
// character would come out as several wrong units.
std::u16string U(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

} // namespace

// The elements act one after another as they come. Daily followed by frequency 4 gives 86400 / 4 =
// 21600, but in the other order daily replaces what the frequency did and 86400 stays. The later
// of ttl and updatePeriod wins too, while an unknown word such as fortnightly leaves the 600
// seconds of ttl 10.
TEST(FeedReader, RefreshPeriodFollowsThePeriodElementsInDocumentOrder) {
    const struct {
        const char* Channel;
        // In seconds, while ttl counts minutes, so 30 gives 1800. Results are held between 60 and
        // the int32_t maximum: hourly at frequency 120 would be 30 and becomes 60. A frequency of
        // 0 is ignored rather than divided by. Monthly is 28 days, 28 * 86400 = 2419200.
        int32_t Period;
    } cases[] = {
        {"", 3600},
        {"<ttl>30</ttl>", 1800},
        {"<ttl>0</ttl>", 60},
        {"<ttl></ttl>", 60},
        {"<ttl>-5</ttl>", 60},
        {"<ttl>99999999999</ttl>", 2147483647},
        {"<syn:updatePeriod>daily</syn:updatePeriod><syn:updateFrequency>4</syn:updateFrequency>", 21600},
        {"<syn:updateFrequency>4</syn:updateFrequency><syn:updatePeriod>daily</syn:updatePeriod>", 86400},
        {"<syn:updatePeriod>WEEKLY</syn:updatePeriod>", 604800},
        {"<syn:updatePeriod>monthly</syn:updatePeriod>", 2419200},
        {"<syn:updatePeriod>Yearly</syn:updatePeriod>", 31536000},
        {"<ttl>10</ttl><syn:updatePeriod>fortnightly</syn:updatePeriod>", 600},
        {"<syn:updatePeriod>hourly</syn:updatePeriod><syn:updateFrequency>0</syn:updateFrequency>", 3600},
        {"<syn:updatePeriod>hourly</syn:updatePeriod><syn:updateFrequency>120</syn:updateFrequency>", 60},
        {"<syn:updatePeriod>hourly</syn:updatePeriod><ttl>5</ttl>", 300},
        {"<ttl>5</ttl><syn:updatePeriod>hourly</syn:updatePeriod>", 3600},
        {"<item><ttl>5</ttl></item>", 3600}, // only children of the channel count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Channel);
        FeedRecorder page;
        const FeedReading reading = ReadFeed(Rss(c.Channel), 0, page);
        EXPECT_TRUE(reading.Read);
        EXPECT_EQ(reading.RefreshPeriod, c.Period);
    }
}

// With 25 items, start 10 and room for 6, ten entries are passed over, n11 to n16 are taken and
// n17 is refused, which sets More. More therefore needs a refused entry: six items in six places
// leave it false.
TEST(FeedReader, PagesThroughTheEntriesWithTheSharedCounter) {
    const struct {
        const char* What;
        std::string Body;
        int Start;
        int Capacity;
        std::string First, Last; // titles shown
        int Shown;
        bool More;
        // Entries skipped plus entries accepted; the refused one is left out, so the page without
        // room counts 0. In the mixed document n1 and n2 are skipped, n3 and a1 taken, which makes
        // 4.
        int Counted;
    } cases[] = {
        {"start 10, room for 6", Rss(Items(25)), 10, 6, "n11", "n16", 6, true, 16},
        {"all fit", Rss(Items(5)), 0, 6, "n1", "n5", 5, false, 5},
        {"exactly full", Rss(Items(6)), 0, 6, "n1", "n6", 6, false, 6},
        {"start past the end", Rss(Items(5)), 9, 6, "", "", 0, false, 5},
        {"a page that refuses everything", Rss(Items(3)), 0, 0, "", "", 0, true, 0},
        {"RDF items beside the channel", "<rdf:RDF><channel><title>t</title></channel>" + Items(4) + "</rdf:RDF>", 1, 2,
         "n2", "n3", 2, true, 3},
        {"RSS and Atom in one document share the counter",
         "<x><rss><channel>" + Items(3) +
             "</channel></rss><feed><entry><title>a1</title></entry>"
             "<entry><title>a2</title></entry></feed></x>",
         2, 2, "n3", "a1", 2, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        FeedRecorder page(c.Capacity);
        const FeedReading reading = ReadFeed(c.Body, c.Start, page);
        ASSERT_EQ(static_cast<int>(page.Entries.size()), c.Shown);
        if (c.Shown > 0) {
            EXPECT_EQ(page.Entries.front().Title, U(c.First));
            EXPECT_EQ(page.Entries.back().Title, U(c.Last));
        }
        EXPECT_EQ(reading.More, c.More);
        EXPECT_EQ(reading.EntryCount, c.Counted);
        EXPECT_TRUE(page.Errors.empty());
    }
}

// Markup that breaks the parser is reported with the prefix Bad XML and a reason, while a body
// that parses but holds no feed, plain text and JSON included, gives No feed found. Either way
// there is exactly one error and no entry is offered to the page.
TEST(FeedReader, ReportsBodiesThatAreNoFeed) {
    const struct {
        std::string Body;
        const char* Error;
    } cases[] = {
        {"<a b=1>", "Bad XML: Bad tag value"},
        {"<?php echo 1; ?>", "Bad XML: Not XML document"},
        {"</rss>", "Bad XML: Unexpected end tag"},
        {"<html><body>Not here</body></html>", "No feed found"},
        {"just text", "No feed found"},
        {Corpus("not_xml.json"), "No feed found"},
        {Corpus("error_page.html"), "No feed found"},
        {Corpus("error_page_unquoted.html"), "Bad XML: Bad tag value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body.substr(0, 40));
        FeedRecorder page;
        const FeedReading reading = ReadFeed(c.Body, 0, page);
        EXPECT_FALSE(reading.Read);
        ASSERT_EQ(page.Errors.size(), 1u);
        EXPECT_EQ(page.Errors[0], c.Error);
        EXPECT_EQ(page.Offered, 0);
    }
    FeedRecorder page;
    EXPECT_FALSE(ReadFeed("", 0, page).Read);
    EXPECT_TRUE(page.Errors.empty()) << "an empty body reads nothing and reports nothing";
}

TEST(FeedReader, AtomLinksTakeTheLastAlternate) {
    FeedRecorder page;
    const FeedReading reading = ReadFeed(Corpus("atom_links.xml"), 0, page);
    ASSERT_TRUE(reading.Read);
    EXPECT_EQ(page.Title, u"Field Notes");
    EXPECT_EQ(page.ChannelLink, "") << "Atom has no channel link";
    ASSERT_EQ(page.Entries.size(), 3u);
    EXPECT_EQ(page.Entries[0].Link, "https://notes.test/2026/12/build") << "self, enclosure and replies are ignored";
    EXPECT_EQ(page.Entries[0].Description, u"Most of it is linking. The rest is waiting.");
    EXPECT_EQ(page.Entries[1].Title, u"Tabs & spaces") << "an html title is read as HTML";
    EXPECT_EQ(page.Entries[1].Link, "https://notes.test/de/2026/11/tabs") << "a later alternate wins, any case";
    EXPECT_EQ(page.Entries[1].Description, u"An old argument.");
    EXPECT_EQ(page.Entries[2].Link, "");
    EXPECT_EQ(page.Entries[2].Description, u"") << "the summary is not read";
    EXPECT_EQ(reading.RefreshPeriod, 3600);
}

TEST(FeedReader, ReadsRealisticRssAndRdf) {
    // Room for two of the three items makes More true here, and the second read below starts at 2
    // to fetch the one that was left.
    FeedRecorder rss(2);
    const FeedReading reading = ReadFeed(Corpus("rss2_namespaces.xml"), 0, rss);
    ASSERT_TRUE(reading.Read);
    EXPECT_EQ(rss.Title, u"Harbour Gazette - Top Stories") << "the image title is not the channel's";
    EXPECT_EQ(rss.ChannelLink, "https://www.harbour-gazette.test/news/");
    EXPECT_EQ(reading.RefreshPeriod, 900);
    EXPECT_TRUE(reading.More);
    ASSERT_EQ(rss.Entries.size(), 2u);
    EXPECT_EQ(rss.Entries[0].Description, u"The winter timetable starts on 4 January, with two more crossings a day.");
    EXPECT_EQ(rss.Entries[1].Title, u"Storm warning: what it means for Tuesday\u2019s flights");
    EXPECT_EQ(rss.Entries[1].Description,
              u"Airlines say most departures will go ahead \u2014 check before you travel.");

    FeedRecorder rest;
    ReadFeed(Corpus("rss2_namespaces.xml"), 2, rest);
    ASSERT_EQ(rest.Entries.size(), 1u);
    EXPECT_EQ(rest.Entries[0].Title, u"Markets close higher & the pound steadies");
    EXPECT_EQ(rest.Entries[0].Link,
              "https://www.harbour-gazette.test/news/business-3310?at_medium=RSS&at_campaign=rss");
    EXPECT_EQ(rest.Entries[0].Description, u"");

    FeedRecorder rdf;
    const FeedReading rdfReading = ReadFeed(Corpus("rdf_syndication.rdf"), 0, rdf);
    EXPECT_EQ(rdf.Title, u"Tinkerers");
    EXPECT_EQ(rdf.ChannelLink, "https://tinkerers.test/");
    EXPECT_EQ(rdfReading.RefreshPeriod, 1800);
    ASSERT_EQ(rdf.Entries.size(), 2u);
    EXPECT_EQ(rdf.Entries[0].Link,
              "https://tinkerers.test/story/26/12/21/1/solder?utm_source=rss1.0mainlinkanon&utm_medium=feed");
    EXPECT_EQ(rdf.Entries[1].Title, u"Kernel 7.2 Released With a New Scheduler");
}

TEST(FeedReader, DecodesTitlesInManyScripts) {
    FeedRecorder page;
    ReadFeed(Corpus("scripts.xml"), 0, page);
    EXPECT_EQ(page.Title, u"Мировые новости — Ειδήσεις — 世界新闻");
    const std::u16string titles[] = {u"Москва: снегопад закрыл аэропорты",
                                     u"Αθήνα: νέα γραμμή μετρό",
                                     u"北京迎来今冬第一场雪",
                                     u"القاهرة تستضيف معرض الكتاب",
                                     u"दिल्ली में कोहरा",
                                     u"東京で初雪 ❄ \U0001F600"}; // a surrogate pair
    ASSERT_EQ(page.Entries.size(), std::size(titles));
    for (std::size_t k = 0; k < std::size(titles); ++k) {
        EXPECT_EQ(page.Entries[k].Title, titles[k]) << k;
    }
    EXPECT_EQ(page.Entries[2].Description, u"气温降至零下。");
}

// A feed in another encoding than UTF-8 says so in its declaration or in the
// reply's charset; character references mean the same characters in any.
TEST(FeedReader, ReadsTheDeclaredEncoding) {
    // An empty encoding leaves out the whole XML declaration, which gives a body that says nothing
    // about its bytes.
    const auto feed = [](const std::string& encoding, const std::string& title) {
        return (encoding.empty() ? "" : "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>") +
               "<rss><channel><item><title>" + title + "</title></item></channel></rss>";
    };
    // Single bytes of ISO-8859-1. They are malformed as UTF-8, so a reader that missed the
    // encoding would give U+FFFD, as the undeclared row shows.
    const std::string cafe = "Caf\xE9 cr\xE8me \xE0 Z\xFCrich";
    // windows-1252 differs from ISO-8859-1 between 0x80 and 0x9F: 0x93 is a curly quote and 0x80
    // the euro sign, where ISO-8859-1 has control codes. In the row that names two encodings,
    // following the declared one would turn C3 A9 into two characters instead of one.
    const struct {
        std::string Body;
        std::string Charset;
        std::u16string Title;
    } cases[] = {
        {feed("ISO-8859-1", cafe), "", u"Caf\u00E9 cr\u00E8me \u00E0 Z\u00FCrich"},
        {feed("", cafe), "iso-8859-1", u"Caf\u00E9 cr\u00E8me \u00E0 Z\u00FCrich"},
        {feed("windows-1252", "\x93Quoted\x94 \x80 5 \x96 6"), "", u"\u201CQuoted\u201D \u20AC 5 \u2013 6"},
        {feed("ISO-8859-1", "\xE9&#233;&#x2019;&#x1F600;"), "", u"\u00E9\u00E9\u2019\U0001F600"},
        {feed("UTF-8", "Caf\xC3\xA9"), "", u"Caf\u00E9"},
        {feed("ISO-8859-1", "Caf\xC3\xA9"), "UTF-8", u"Caf\u00E9"}, // the reply's charset first
        {feed("", "\xE9t\xE9 ok"), "", u"\uFFFDt\uFFFD ok"},        // undeclared: UTF-8, bad bytes replaced
        {feed("koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4"), "", u"\u041F\u0440\u0438\u0432\u0435\u0442"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body + " / " + c.Charset);
        FeedRecorder page;
        ASSERT_TRUE(ReadFeed(c.Body, 0, page, c.Charset).Read);
        ASSERT_EQ(page.Entries.size(), 1u);
        EXPECT_EQ(page.Entries[0].Title, c.Title);
    }

    // UTF-16 with and without a byte order mark.
    const std::u16string wide = u"<rss><channel><title>\u00C9t\u00E9 \U0001F600</title></channel></rss>";
    // The little-endian text opens with its byte order mark FF FE. The big-endian one has no mark,
    // so the byte order must show from the text itself, whose first character < is stored as 00
    // 3C.
    std::string little = "\xFF\xFE", big;
    // Goes by code units, so the emoji is written as two surrogates, each in the byte order of its
    // string.
    for (char16_t unit : wide) {
        little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    }
    for (const std::string& body : {little, big}) {
        FeedRecorder page;
        ASSERT_TRUE(ReadFeed(body, 0, page).Read);
        EXPECT_EQ(page.Title, u"\u00C9t\u00E9 \U0001F600");
    }
}

TEST(FeedReader, DecodesReferencesToAnyCharacter) {
    FeedRecorder page;
    ReadFeed(Rss("<title>&#x1F600; &#128512;</title><item><title>It&apos;s &#8217;here&#x2019;</title></item>"), 0,
             page);
    EXPECT_EQ(page.Title, u"\U0001F600 \U0001F600");
    ASSERT_EQ(page.Entries.size(), 1u);
    EXPECT_EQ(page.Entries[0].Title, u"It's \u2019here\u2019");
}

// A long element the reader does not use (here a 209 KB content:encoded) is
// no reason to refuse the whole feed, and one it uses is read whole.
TEST(FeedReader, ReadsItemsWithLongTexts) {
    std::string html;
    // Stops at the first size of at least 209 * 1024 = 214016 bytes. The paragraphs go into a
    // CDATA section, so their tags reach the reader as text and not as child elements.
    while (html.size() < 209 * 1024) {
        html += "<p>A paragraph of the full story, long enough to matter.</p>\n";
    }
    const std::string description(150 * 1024, 'd');
    FeedRecorder page;
    const FeedReading reading =
        ReadFeed(Rss("<title>Long</title><item><title>First</title><content:encoded><![CDATA[" + html +
                     "]]></content:encoded><description>" + description + "</description></item>" + Items(2)),
                 0, page);
    // Errors[0] is evaluated only when the check fails, and then the vector has an element.
    EXPECT_TRUE(page.Errors.empty()) << page.Errors[0];
    ASSERT_TRUE(reading.Read);
    ASSERT_EQ(page.Entries.size(), 3u);
    EXPECT_EQ(page.Entries[0].Title, u"First");
    EXPECT_EQ(page.Entries[0].Description, U(description));
    EXPECT_EQ(page.Entries[2].Title, u"n2");
}

TEST(FeedReader, ReadsTwoHundredItemsOnePageAtATime) {
    const std::string body = Rss("<title>Big</title>" + Items(200));
    int start = 0;
    int pages = 0;
    // Each round reads the body again from the top, so start must grow by the number of entries
    // accepted so far. At 20 a page, 200 items need 10 rounds; the tenth fills exactly with none
    // refused, More turns false and there is no empty eleventh page.
    for (bool more = true; more; ++pages) {
        FeedRecorder page(20);
        const FeedReading reading = ReadFeed(body, start, page);
        ASSERT_EQ(page.Entries.size(), 20u);
        EXPECT_EQ(page.Entries[0].Title, U("n" + std::to_string(start + 1)));
        start += static_cast<int>(page.Entries.size());
        more = reading.More;
    }
    EXPECT_EQ(pages, 10);
}

// Descriptions are plain text: only what the feed sent as markup is removed.
TEST(FeedReader, ShowsDescriptionsAndTitlesAsTheirText) {
    // A description is decoded twice: XML references first, then the result as HTML. Tom &amp;amp;
    // Jerry becomes Tom &amp; Jerry and then Tom & Jerry. In the first item the < before a space
    // survives the HTML step, as it starts no tag. The bytes EF BF BC are U+FFFC, the object
    // replacement character, which is dropped.
    FeedRecorder page;
    ReadFeed(Rss("<item><title>Q&amp;A: 2 &lt; 3</title>"
                 "<description>AT&amp;T says 2 &lt; 3 and 5 &gt; 4</description></item>"
                 "<item><title>Picture</title><description><![CDATA[<p><img src=\"https://x.test/a.jpg\" "
                 "alt=\"\"/>Text after an image\xEF\xBF\xBC</p>]]></description></item>"
                 "<item><title>Escaped twice</title><description>Tom &amp;amp; Jerry &amp;lt;3</description></item>"),
             0, page);
    ASSERT_EQ(page.Entries.size(), 3u);
    EXPECT_EQ(page.Entries[0].Title, u"Q&A: 2 < 3");
    EXPECT_EQ(page.Entries[0].Description, u"AT&T says 2 < 3 and 5 > 4");
    EXPECT_EQ(page.Entries[1].Description, u"Text after an image");
    EXPECT_EQ(page.Entries[2].Description, u"Tom & Jerry <3");

    // The type attribute decides how the text is read. As html, the title's escaped b tags turn
    // into markup after XML decoding and vanish; without a type such tags stay visible. In xhtml
    // the tags are real child elements, and a paragraph or line break between words becomes a
    // space.
    const std::string atom =
        R"(<feed xmlns="http://www.w3.org/2005/Atom"><title type="html">News &amp;amp; &lt;b&gt;views&lt;/b&gt;</title>
<entry><title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">One <b>bold</b> <i>move</i></div></title>
<content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>First <em>xhtml</em> paragraph.</p>
<p>Second</p><p>Third<br/>line</p></div></content></entry>
<entry><title>Plain &lt;b&gt; stays</title><content>2 &lt; 3 &lt;b&gt;as written&lt;/b&gt;</content></entry>
<entry><title type="text/html">&lt;i&gt;Media&lt;/i&gt; type</title><content type="text">x</content></entry></feed>)";
    FeedRecorder atomPage;
    ReadFeed(atom, 0, atomPage);
    EXPECT_EQ(atomPage.Title, u"News & views");
    ASSERT_EQ(atomPage.Entries.size(), 3u);
    EXPECT_EQ(atomPage.Entries[0].Title, u"One bold move");
    EXPECT_EQ(atomPage.Entries[0].Description, u"First xhtml paragraph. Second Third line");
    EXPECT_EQ(atomPage.Entries[1].Title, u"Plain <b> stays");
    EXPECT_EQ(atomPage.Entries[1].Description, u"2 < 3 <b>as written</b>") << "type text is not HTML";
    EXPECT_EQ(atomPage.Entries[2].Title, u"Media type");
}

// HTML as the HTML tokenizer reads it: "<" starts markup only before a
// letter, "/", "!" or "?", and a reference needs a name it knows.
TEST(FeedText, HtmlBecomesTheTextItShows) {
    // Block tags and br separate words, inline tags do not, so the span row ends in fgh. A >
    // inside a quoted attribute does not end the tag. Script and style contents are dropped up to
    // the closing tag, while the self-closed script swallows nothing. An unfinished tag or comment
    // takes the rest of the input with it.
    const struct {
        std::string Html;
        // Number references follow HTML: 150 maps through windows-1252 to an en dash, and zero,
        // surrogates and values above 10FFFF give U+FFFD. A number may lack its semicolon, a name
        // may not, and names are case-sensitive. White space shrinks to one space and is trimmed
        // at the ends, but U+00A0 is kept.
        std::string Text;
    } cases[] = {
        {"AT&T says 2 < 3 and 5 > 4", "AT&T says 2 < 3 and 5 > 4"},
        {"i<5 && j>2, a<-b, x <= y", "i<5 && j>2, a<-b, x <= y"},
        {"<p>It&#8217;s <b>here</b>\n\n   &amp; now</p>", "It\u2019s here & now"},
        {"a<br>b<p>c</p>d<li>e</li>f<span>g</span>h", "a b c d e fgh"},
        {"<img src=\"x.jpg\" alt=\"a > b\">after <a title='x>y' href=x>link</a>", "after link"},
        {"x\xEF\xBF\xBCy \xEF\xBF\xBC z", "xy z"},
        {"<script>if (a < b) x = '</p>';</script>shown<STYLE>p { }</Style> too<script/>!", "shown too!"},
        {"<!-- a > b -->c<!DOCTYPE html><?php x ?>d<![CDATA[e]]>f</>g</ x>h", "cdfgh"},
        {"cut <b", "cut"},
        {"<!-- never closed", ""},
        {"&eacute;&Eacute;&hellip;&nbsp;|&euro;&apos;&quot;", "\u00E9\u00C9\u2026\u00A0|\u20AC'\""},
        {"&#150;&#x2019;&#8217 &#X41;", "\u2013\u2019\u2019 A"},
        {"&#0;&#x110000;&#xD800;&#99999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"&unknown; &EACUTE; &amp &; &# &#x; &", "&unknown; &EACUTE; &amp &; &# &#x; &"},
        {"  lead\tand\r\ntrail  ", "lead and trail"},
        {"", ""},
    };
    // MakeText takes the string without parsing it as XML, so Html is what remains after XML
    // decoding and its ampersands need no second escaping.
    XML document;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Html);
        EXPECT_EQ(EntryText(document.MakeText(c.Html), FeedTextKind::Html), Utf8ToWide(c.Text));
    }
}

TEST(FeedText, EntryTextReadsEachKindOfText) {
    const std::string text = "<c><t>2 &lt; 3 &lt;b&gt;bold&lt;/b&gt;</t><m>Intro <![CDATA[<b>x</b>]]> end</m>"
                             "<x><div><p>a <b>b</b></p><p><i>c</i> <i>d</i></p></div></x><e/></c>";
    MemStream stream(text.data(), static_cast<int32_t>(text.size()));
    XML document;
    document.Parse(stream);
    const struct {
        const char* Element;
        FeedTextKind Kind;
        std::u16string Shown;
    } cases[] = {
        {"t", FeedTextKind::Plain, u"2 < 3 <b>bold</b>"},
        {"t", FeedTextKind::Html, u"2 < 3 bold"},
        {"m", FeedTextKind::Html, u"Intro x end"},
        {"x", FeedTextKind::Xhtml, u"a b c d"},
        {"e", FeedTextKind::Html, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Element);
        EXPECT_EQ(EntryText(XML::Find(document.Root, c.Element), c.Kind), c.Shown);
    }
    // Elements and attributes may be absent: a null element reads as empty text and a null type as
    // plain.
    EXPECT_EQ(EntryText(nullptr, FeedTextKind::Html), u"");
    EXPECT_EQ(AtomTextKind(nullptr), FeedTextKind::Plain);
    EXPECT_EQ(AtomTextKind("HTML"), FeedTextKind::Html);
    EXPECT_EQ(AtomTextKind("application/xhtml+xml"), FeedTextKind::Xhtml);
    EXPECT_EQ(AtomTextKind("text/plain"), FeedTextKind::Plain);
}

// The scheme is compared without regard to case and must be exactly http or https, so httpx fails,
// as does a bare https: with nothing behind it. A leading space is refused too.
TEST(FeedText, OnlyWebLinksAreOpened) {
    for (const char* link : {"http://a.test/", "HTTPS://a.test/x", "Http://a.test"}) {
        EXPECT_TRUE(IsWebLink(link)) << link;
    }
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://a.test/", "httpx://a",
                             "https:", "/relative", " http://a.test/", "mailto:a@b.test"}) {
        EXPECT_FALSE(IsWebLink(link)) << link;
    }
}

} // namespace vorda
