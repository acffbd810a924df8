/*
 * Parses a feed document and pushes what it finds into a FeedPage while walking the tree. ReadFeed
 * converts the body to UTF-8, parses it and passes the roots it finds to one Reader, in the order
 * RSS, RDF, Atom. The start argument tells how many entries to pass over, and the page ends a walk
 * by refusing an entry. Errors reach the page as text, and the caller gets a reading whose Read is
 * still false.
 */
#include "feeds/FeedReader.h"

#include "base/Translatable.h"
#include "feeds/FeedText.h"
#include "net/Exceptions.h"
#include "net/MemStream.h"
#include "net/NetworkTexts.h"
#include "net/Xml.h"
#include "net/XmlEncoding.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace vorda {

namespace {

// Compares whole words, folding ASCII letters only, so the result does not depend on the locale.
// Null text matches nothing, which lets callers pass an absent name or attribute straight in.
bool SameNoCase(const char* text, std::string_view word) {
    if (!text) {
        return false;
    }
    for (char w : word) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (*text == '\0' || lower(*text) != lower(w)) {
            return false;
        }
        ++text;
    }
    return *text == '\0';
}

// A decimal integer at the start of the text, as the feed wrote it; missing
// text counts as 0 and a number past the 32-bit range stops at its bound.
int64_t Number(const char* text) {
    if (!text) {
        return 0;
    }
    // strtoll gives 0 when no number leads the text, ignores what follows one ("30 min" is 30) and
    // stops at its own bounds on overflow, so the clamp below gets a usable value each time.
    const long long value = std::strtoll(text, nullptr, 10);
    constexpr long long low = std::numeric_limits<int32_t>::min();
    constexpr long long high = std::numeric_limits<int32_t>::max();
    return value < low ? low : value > high ? high : value;
}

std::string Text8(const char* text) {
    return text ? std::string(text) : std::string();
}

class Reader {
public:
    Reader(FeedPage& page, int32_t start)
        : Page(page)
        , Start(start) {}

    FeedReading Result;

    // Children of an "rss", "rdf:RDF" or "channel" element.
    void Rss(XML::Node* element) {
        for (XML::Node* child = element->FirstChild; child; child = child->Next) {
            const char* name = child->Name();
            if (SameNoCase(name, "title")) {
                Page.SetTitle(EntryText(child, FeedTextKind::Plain));
            } else if (SameNoCase(name, "ttl")) {
                // The ttl counts minutes: 30 becomes 1800 seconds. The product is formed in 64
                // bits, since a ttl at the 32-bit bound times 60 would overflow before Clamp could
                // cut it.
                Result.RefreshPeriod = Clamp(Number(XML::FirstText(child)) * 60);
            } else if (SameNoCase(name, "syn:updatePeriod")) {
                // PeriodOfWord returns 0 for an unknown word, which leaves the period as it was.
                if (const int32_t period = PeriodOfWord(XML::FirstText(child))) {
                    Result.RefreshPeriod = period;
                }
            } else if (SameNoCase(name, "syn:updateFrequency")) {
                const int64_t frequency = Number(XML::FirstText(child));
                if (frequency != 0) {
                    // Divides the period held at this point of the document: "daily" followed by a
                    // frequency of 4 gives 86400 / 4 = 21600 seconds. Zero is skipped above
                    // because it cannot divide.
                    Result.RefreshPeriod = Clamp(Result.RefreshPeriod / frequency);
                }
            } else if (SameNoCase(name, "channel")) {
                // RSS 2.0 keeps its items inside the channel and RSS 1.0 beside it; recursing into
                // the same Reader handles both with one running count.
                Rss(child);
            } else if (SameNoCase(name, "link")) {
                Page.SetChannelLink(Text8(XML::FirstText(child)));
            } else if (SameNoCase(name, "item")) {
                // Entries before Start are counted but not built. A refused entry returns before
                // the count rises, so with Start 10 and five entries taken, EntryCount is 15, the
                // index of the entry that was refused.
                if (Result.EntryCount >= Start && !Offer(RssEntry(child))) {
                    return;
                }
                ++Result.EntryCount;
            }
        }
    }

    void Atom(XML::Node* feed) {
        for (XML::Node* child = feed->FirstChild; child; child = child->Next) {
            const char* name = child->Name();
            if (SameNoCase(name, "title")) {
                Page.SetTitle(AtomText(child));
            } else if (SameNoCase(name, "entry")) {
                if (Result.EntryCount >= Start && !Offer(AtomEntry(child))) {
                    return;
                }
                ++Result.EntryCount;
            }
        }
    }

private:
    struct Entry {
        std::u16string Title;
        std::string Link;
        std::u16string Description;
    };

    static int32_t Clamp(int64_t seconds) {
        constexpr int64_t low = std::numeric_limits<int32_t>::min();
        constexpr int64_t high = std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(seconds < low ? low : seconds > high ? high : seconds);
    }

    // RSS titles are plain text and descriptions HTML.
    static Entry RssEntry(XML::Node* item) {
        return {EntryText(XML::Find(item, "title"), FeedTextKind::Plain),
                Text8(XML::FirstText(XML::Find(item, "link"))),
                EntryText(XML::Find(item, "description"), FeedTextKind::Html)};
    }

    // An Atom title or content, written as its type says.
    static std::u16string AtomText(XML::Node* node) { return EntryText(node, AtomTextKind(XML::Attr(node, "type"))); }

    static Entry AtomEntry(XML::Node* entry) {
        Entry e{AtomText(XML::Find(entry, "title")), {}, AtomText(XML::Find(entry, "content"))};
        for (XML::Node* child = entry->FirstChild; child; child = child->Next) {
            if (!SameNoCase(child->Name(), "link")) {
                continue;
            }
            const char* rel = XML::Attr(child, "rel");
            // A link without rel counts as "alternate", as Atom defines it; others such as "self"
            // are passed over. With several matches the last one wins.
            if (!rel || SameNoCase(rel, "alternate")) {
                e.Link = Text8(XML::Attr(child, "href"));
            }
        }
        return e;
    }

    bool Offer(const Entry& entry) {
        if (Page.AddEntry(entry.Title, entry.Link, entry.Description)) {
            return true;
        }
        // More is set only here, so a feed that ends exactly when the page is full reports no next
        // page.
        Result.More = true;
        return false;
    }

    FeedPage& Page;
    int32_t Start;
};

} // namespace

int32_t PeriodOfWord(const char* word) {
    static constexpr struct {
        std::string_view Word;
        int32_t Seconds;
    } periods[] = {{"hourly", feed_period::Hourly},
                   {"daily", feed_period::Daily},
                   {"weekly", feed_period::Weekly},
                   {"monthly", feed_period::Monthly},
                   {"yearly", feed_period::Yearly}};
    for (const auto& p : periods) {
        if (SameNoCase(word, p.Word)) {
            return p.Seconds;
        }
    }
    return 0;
}

FeedReading ReadFeed(std::string_view body, int32_t start, FeedPage& page, std::string_view charset) {
    if (body.empty()) {
        return {};
    }
    // Declared outside the conversion call so that it outlives the parse, as body may view its
    // text from then on.
    std::string converted;
    body = DocumentInUtf8(body, charset, converted);
    // A body past the 32-bit range is read up to it (the socket refuses far less).
    const auto size = static_cast<int32_t>(std::min<std::size_t>(body.size(), std::numeric_limits<int32_t>::max()));
    MemStream stream(body.data(), size);
    XML document;
    try {
        document.Parse(stream);
    } catch (const StreamException& e) {
        // The page has received no title or entry yet, since the walk starts only after the whole
        // document has parsed.
        page.ShowFetchError(FillIn(kBadXml, {e.Message}));
        return {};
    }
    XML::Node* rss = document.Find("rss");
    XML::Node* feed = document.Find("feed");
    XML::Node* rdf = document.Find("rdf:RDF");
    if (!rss && !feed && !rdf) {
        page.ShowFetchError(QT_TRANSLATE_NOOP("vorda::NetworkText", "No feed found"));
        return {};
    }
    Reader reader(page, start);
    reader.Result.Read = true;
    // The entry counter and the more flag run on across the three readings.
    if (rss) {
        reader.Rss(rss);
    }
    if (rdf) {
        reader.Rss(rdf);
    }
    if (feed) {
        reader.Atom(feed);
    }
    // Applied after the walks, so it also catches a ttl of 0, a negative value or a large
    // frequency: hourly divided by 100 is 36 seconds and is raised to 60.
    if (reader.Result.RefreshPeriod < feed_period::Minimum) {
        reader.Result.RefreshPeriod = feed_period::Minimum;
    }
    return reader.Result;
}

} // namespace vorda
