// ReadFeed of a 200-item RSS body into a page that takes 20 entries, as a
// feed window's first page after a fetch. Goal: under 1 ms.
#include "feeds/FeedReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vorda {

namespace {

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

class TwentyEntries final : public FeedPage {
public:
    bool AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) override {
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
        TwentyEntries page;
        const FeedReading reading = ReadFeed(body, 0, page);
        if (!reading.More || page.Count != 20) {
            state.SkipWithError("the page was not filled");
            break;
        }
        benchmark::DoNotOptimize(page.Count);
    }
    state.counters["body_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ReadFeed200Into20)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
