// ReadFeed of a 200-item RSS body into a page that takes 20 entries, as a
// feed window's first page after a fetch. Goal: under 1 ms, and within 2x
// of its floor: the same walk over a pugixml tree with the least text work
// (texts joined, tags dropped from descriptions, blanks folded, UTF-16),
// side by side in one run.
#include "feeds/FeedReader.h"
#include "net/Utf8.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace vorda {

namespace {

// Builds the same body for both benchmarks. It mixes a numeric character reference, an escaped
// ampersand and HTML inside CDATA, so that decoding and tag removal are part of the measured work.
std::string TwoHundredItems() {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel>\n"
                       "<title>Generated headlines</title><link>https://news.test/</link><ttl>15</ttl>\n";
    for (int k = 0; k < 200; ++k) {
        const std::string n = std::to_string(k);
        body += "<item><title>Headline number " + n + " about the council&#8217;s budget</title>\n";
        body += "<link>https://news.test/story/" + n + "?at_medium=RSS&amp;at_campaign=rss</link>\n";
        body += "<description><![CDATA[<p>The council met on Monday to discuss the budget for the coming year; "
                "the members agreed on <b>most</b> points but left the river crossing open.</p>]]></description>\n";
        body += "<guid isPermaLink=\"false\">story-" + n + "</guid><pubDate>Mon, 21 Dec 2026 10:00:00 GMT</pubDate>\n";
        body += "<dc:creator>News desk</dc:creator></item>\n";
    }
    return body + "</channel></rss>\n";
}

// A page with room for 20 entries that copies what it is handed. Both benchmarks fill one, so the
// cost of storing strings is the same on both sides of the ratio.
class TwentyEntries final : public FeedPage {
public:
    bool AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) override {
        // Refusing the 21st entry tells the caller that the page is full, and it keeps Count
        // within the fixed arrays.
        if (Count == 20) {
            return false;
        }
        Titles[Count] = title;
        Links[Count] = link;
        Descriptions[Count] = description;
        ++Count;
        return true;
    }
    void SetTitle(const std::u16string& text) override { Title = text; }
    void SetChannelLink(const std::string& link) override { ChannelLink = link; }
    void ShowFetchError(const std::string&) override {}

    int Count = 0;
    std::u16string Title;
    std::string ChannelLink;
    std::u16string Titles[20], Descriptions[20];
    std::string Links[20];
};

void BM_ReadFeed200Into20(benchmark::State& state) {
    const std::string body = TwoHundredItems();
    for (auto _ : state) {
        // A new page each time: a used one would already be full and refuse the first entry.
        TwentyEntries page;
        const FeedReading reading = ReadFeed(body, 0, page);
        // With 200 items and room for 20, a right reading fills the page and reports more to come.
        // Anything else would time less work than intended, so the run is marked as failed.
        if (!reading.More || page.Count != 20) {
            state.SkipWithError("the page was not filled");
            break;
        }
        benchmark::DoNotOptimize(page.Count);
    }
    state.counters["body_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ReadFeed200Into20)->Unit(benchmark::kMicrosecond);

// The text runs below an element, joined; markup inside them dropped when
// html; every run of blanks folded into one, none at either end.
std::u16string FloorText(pugi::xml_node node, bool html) {
    // Joined before the scan, so that a tag or a run of blanks split between text and CDATA nodes
    // is still handled as one.
    std::string joined;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            joined += child.value();
        }
    }
    std::string text;
    bool inTag = false;
    bool blank = false;
    for (char c : joined) {
        // A tag counts as a blank, so words on either side of it stay apart: "on <b>most</b>
        // points" becomes "on most points", where the space and the tag before "most" fold into
        // one space. A '<' that is never closed drops the rest of the text.
        if (html && (inTag || c == '<')) {
            inTag = c != '>';
            blank = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        // A blank is written only once a further character follows, which is why none appears at
        // the start or the end. All tests are on ASCII characters, so the bytes of longer UTF-8
        // sequences pass through unchanged.
        if (blank && !text.empty()) {
            text += ' ';
        }
        blank = false;
        text += c;
    }
    return Utf8ToWide(text);
}

void BM_PugixmlFloor200Into20(benchmark::State& state) {
    const std::string body = TwoHundredItems();
    for (auto _ : state) {
        TwentyEntries page;
        pugi::xml_document document;
        // load_buffer parses a copy of its own, so the body stays intact for the next iteration.
        // The whole document is parsed each time, including the items the page won't take.
        if (!document.load_buffer(body.data(), body.size())) {
            state.SkipWithError("pugixml refused the document");
            break;
        }
        const pugi::xml_node channel = document.child("rss").child("channel");
        bool more = false;
        for (pugi::xml_node child = channel.first_child(); child && !more; child = child.next_sibling()) {
            const char* name = child.name();
            if (std::strcmp(name, "title") == 0) {
                page.SetTitle(FloorText(child, false));
            } else if (std::strcmp(name, "link") == 0) {
                page.SetChannelLink(child.child_value());
            } else if (std::strcmp(name, "item") == 0) {
                // Arguments are built before the page can refuse, so the texts of 21 items are
                // converted: 20 are stored, and the refusal of the last ends the walk.
                more = !page.AddEntry(FloorText(child.child("title"), false), child.child("link").child_value(),
                                      FloorText(child.child("description"), true));
            }
        }
        if (!more || page.Count != 20) {
            state.SkipWithError("the page was not filled");
            break;
        }
        benchmark::DoNotOptimize(page.Count);
    }
}
BENCHMARK(BM_PugixmlFloor200Into20)->Unit(benchmark::kMicrosecond);

// The console report, then the reader's time over its floor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Remembers one time per benchmark, a later run replacing an earlier one. With repetitions the
    // median is reported after the single runs, so it is the value that stays; other aggregates
    // such as the mean are passed over.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median)) {
                // Keyed by the bare function name, without the suffixes that options like
                // repetitions add, so that the lookups in Finalize match.
                Micros[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ours = Micros.find("BM_ReadFeed200Into20");
        const auto floor = Micros.find("BM_PugixmlFloor200Into20");
        // A filter on the command line can leave out either benchmark; then no ratio is printed.
        // Both are registered in microseconds, so the times divide directly: 600 over 400 prints
        // 1.50.
        if (ours != Micros.end() && floor != Micros.end() && floor->second > 0) {
            std::printf("reader / pugixml floor: %.2f\n", ours->second / floor->second);
        }
    }

private:
    std::map<std::string, double> Micros;
};

} // namespace

} // namespace vorda

// Written out in place of BENCHMARK_MAIN so that the run can be given the ratio reporter.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv; whatever is left over ends the program
    // with 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    vorda::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
