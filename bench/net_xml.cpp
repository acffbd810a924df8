// XML parse throughput on generated 1 MB and 20 MB RSS documents, side by side
// with expat (no-op handlers) and pugixml (DOM). Prints MB/s for each and the
// ratio of ours to each of the others, per size.
#include "net/Exceptions.h"
#include "net/MemStream.h"
#include "net/Xml.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace vorda {

namespace {

// A deterministic RSS 2.0 document of at least `size` bytes, with the usual
// mix of entities, CDATA sections, attributes and comments.
std::string MakeRss(std::size_t size) {
    // Fourteen words: the next(14) calls index this table, so its length and that number must
    // change together.
    static const char* const words[] = {"market", "city",   "report", "weather", "update", "council", "river",
                                        "night",  "energy", "school", "train",   "garden", "music",   "budget"};
    // A fixed seed gives the same document on each run, which keeps figures from different runs
    // comparable.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        // The unsigned product wraps modulo 2^32 by design. The upper 16 bits are used because the
        // low bits of such a generator repeat quickly, so range must be from 1 to 65536. The first
        // call leaves 3554416254, whose upper half is 54236; modulo 14 that is 0, "market".
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const auto sentence = [&](int count) {
        std::string text;
        for (int k = 0; k < count; ++k) {
            text += (k ? " " : "") + std::string(words[next(14)]);
            if (next(9) == 0) {
                text += " &amp;";
            }
        }
        return text;
    };
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<channel>\n"
                      "  <title>Generated news</title>\n  <link>http://news.example/</link>\n"
                      "  <description>Everything &amp; more</description>\n  <ttl>30</ttl>\n";
    // The size is tested before each item, so the text overshoots by up to one item plus the
    // closing tags; a size below the header's length gives a feed with no items.
    for (int item = 0; doc.size() < size; ++item) {
        const std::string id = std::to_string(item);
        doc += "  <item>\n    <title>" + sentence(6) + "</title>\n";
        doc += "    <link>http://news.example/story/" + id + "?ref=rss&amp;id=" + id + "</link>\n";
        // Items 0, 3, 6 and so on carry their markup in CDATA, the others as escaped text, so both
        // paths of a parser get work. Inside CDATA the "&amp;" from sentence() is literal text,
        // not an entity.
        if (item % 3 == 0) {
            doc += "    <description><![CDATA[<p>" + sentence(30) + "</p>]]></description>\n";
        } else {
            doc += "    <description>&lt;p&gt;" + sentence(30) + "&lt;/p&gt;</description>\n";
        }
        doc += "    <category domain=\"http://news.example/c\">" + std::string(words[next(14)]) + "</category>\n";
        doc += "    <dc:creator>Desk " + std::to_string(next(40)) + "</dc:creator>\n";
        // Minutes run from 10 to 59, so they have two digits without padding.
        doc += "    <pubDate>Mon, 21 Dec 2026 10:" + std::to_string(10 + next(50)) + ":00 GMT</pubDate>\n";
        doc += "    <guid isPermaLink=\"false\">story-" + id + "</guid>\n";
        if (item % 50 == 0) {
            doc += "    <!-- checkpoint " + id + " -->\n";
        }
        doc += "  </item>\n";
    }
    return doc + "</channel>\n</rss>\n";
}

// These must match the Arg values of the benchmarks below: Finalize looks results up by these
// sizes, and main generates these documents ahead of the runs.
constexpr int kSizesMb[] = {1, 20};

// Makes each size once and keeps it. Map entries do not move when others are added, so a returned
// reference stays valid until the program ends. An empty string marks a size not made yet, as
// MakeRss returns at least the header.
const std::string& Document(int64_t mb) {
    static std::map<int64_t, std::string> docs;
    std::string& doc = docs[mb];
    if (doc.empty()) {
        doc = MakeRss(static_cast<std::size_t>(mb) * 1024 * 1024);
    }
    return doc;
}

void BM_Vorda(benchmark::State& state) {
    const std::string& doc = Document(state.range(0));
    for (auto _ : state) {
        // The stream takes a 32-bit length, so a document must stay below 2 GiB; 20 MB is far
        // under that.
        MemStream stream(doc.data(), static_cast<int32_t>(doc.size()));
        // A new XML for each pass, so building and destroying the tree are both inside the timed
        // loop.
        XML xml;
        try {
            xml.Parse(stream);
        } catch (const StreamException& e) {
            state.SkipWithError(e.Message);
            break;
        }
        benchmark::DoNotOptimize(xml.Root);
    }
    // This total becomes the bytes_per_second counter that RatioReporter reads; without it a
    // benchmark has no line in the closing summary.
    state.SetBytesProcessed(state.iterations() * std::ssize(doc));
}
BENCHMARK(BM_Vorda)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Expat(benchmark::State& state) {
    const std::string& doc = Document(state.range(0));
    for (auto _ : state) {
        // An expat parser handles one document, so creating and freeing it belong to the cost of
        // each pass.
        XML_Parser parser = XML_ParserCreate(nullptr);
        long elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(data); },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        // The final 1 says that this is the whole input, so an unclosed element is reported as an
        // error.
        if (XML_Parse(parser, doc.data(), static_cast<int>(doc.size()), 1) != XML_STATUS_OK) {
            state.SkipWithError(XML_ErrorString(XML_GetErrorCode(parser)));
        }
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(doc));
}
BENCHMARK(BM_Expat)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Pugixml(benchmark::State& state) {
    const std::string& doc = Document(state.range(0));
    for (auto _ : state) {
        pugi::xml_document xml;
        // load_buffer works on a copy of its own and leaves the shared document unchanged for
        // later passes; the copy is part of the measured time.
        if (!xml.load_buffer(doc.data(), doc.size())) {
            state.SkipWithError("pugixml refused the document");
        }
        benchmark::DoNotOptimize(xml.first_child());
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(doc));
}
BENCHMARK(BM_Pugixml)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The console report plus the ratios once every run is in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Collects throughput as results arrive, then hands the same runs to the base class for the
    // usual table. Failed runs are left out, so they give no ratio.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Plain runs, or the median when repetitions are asked for.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median)) {
                const auto rate = run.counters.find("bytes_per_second");
                if (rate != run.counters.end()) {
                    // The key is the argument text and function name, such as {"20", "BM_Expat"}.
                    // A later result replaces an earlier one, so the median, which comes after the
                    // single repetitions, is what remains. MB here is 10^6 bytes while document
                    // sizes use 1024 * 1024: 20971520 bytes in 100 ms show as 209.7 MB/s.
                    MbPerSecond[{run.run_name.args, run.run_name.function_name}] = rate->second.value / 1e6;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const int mb : kSizesMb) {
            const std::string size = std::to_string(mb);
            std::printf("document of %d MB: %zu bytes\n", mb, Document(mb).size());
            // These strings must equal the benchmark function names; a benchmark that was filtered
            // out has no entry and is skipped.
            for (const char* name : {"BM_Vorda", "BM_Expat", "BM_Pugixml"}) {
                const auto it = MbPerSecond.find({size, name});
                if (it != MbPerSecond.end()) {
                    std::printf("  %-12s %8.1f MB/s\n", name, it->second);
                }
            }
            const auto ours = MbPerSecond.find({size, "BM_Vorda"});
            for (const char* other : {"BM_Expat", "BM_Pugixml"}) {
                const auto it = MbPerSecond.find({size, other});
                if (ours != MbPerSecond.end() && it != MbPerSecond.end() && it->second > 0) {
                    // Adding 3 skips the "BM_" prefix. At 300 MB/s against 200 the line shows
                    // 1.50, so above 1 means ours is faster.
                    std::printf("  ours / %-10s %6.2f\n", other + 3, ours->second / it->second);
                }
            }
        }
    }

private:
    std::map<std::pair<std::string, std::string>, double> MbPerSecond; // by size and benchmark
};

} // namespace

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    // Initialize takes the flags it knows out of argv; what is left over is then reported as an
    // error and ends the program before any document is made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (const int mb : kSizesMb) {
        Document(mb); // generated before timing
    }
    // Passed in place of the default console reporter, which is why it derives from
    // ConsoleReporter and calls it.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
