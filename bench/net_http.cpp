/*
 * Times the text side of a feed fetch with no network: making the request string, reading a canned
 * reply, and then both in one iteration. The replies are made before the timed loops, while the
 * request description is rebuilt on each pass and so counts towards the time.
 */
#include "net/HttpReply.h"
#include "net/HttpRequest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vorda {

// One feed exchange's worth of work outside the socket: build the request,
// then read the reply head and find the body.
static void BM_BuildFeedRequest(benchmark::State& state) {
    const ProxyLogin login{"user", "password"};
    for (auto _ : state) {
        const std::string text = BuildRequest(FeedRequest("http://news.example.org/news/rss.xml", "id=1234; path=/"),
                                              state.range(0) != 0 ? RequestForm::Absolute : RequestForm::Origin, login,
                                              "Vorda/1.89 (www.vorda.example)");
        benchmark::DoNotOptimize(text.data());
    }
}
// Argument 0 asks for the origin form and 1 for the absolute form; the login is passed in both
// cases, so the form is the one input that differs.
BENCHMARK(BM_BuildFeedRequest)->Arg(0)->Arg(1)->ArgName("viaProxy");

static void BM_ReadFeedReply(benchmark::State& state) {
    // Content-Length must equal the length of the filler body, 4096 here, for the reply to be
    // consistent.
    const std::string reply = "HTTP/1.0 200 OK\r\nDate: Tue, 22 Dec 2026 01:00:00 GMT\r\nServer: test\r\n"
                              "Content-Type: application/rss+xml\r\nSet-Cookie: id=1234; path=/\r\n"
                              "Content-Length: 4096\r\n\r\n" +
                              std::string(4096, 'x');
    for (auto _ : state) {
        const FeedReplyDef head = ReadFeedReply(reply);
        // Using the result keeps the compiler from dropping the call as dead code.
        benchmark::DoNotOptimize(head.Body.data());
    }
}
BENCHMARK(BM_ReadFeedReply);

static void BM_RequestAndReply(benchmark::State& state) {
    // This reply has no Content-Length, so its six-byte body is bounded by the end of the string
    // alone.
    const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nSet-Cookie: a=b\r\n\r\n<rss/>";
    for (auto _ : state) {
        const std::string text = BuildRequest(FeedRequest("http://news.example.org/rss.xml", ""), RequestForm::Origin,
                                              {}, "Vorda/1.89 (www.vorda.example)");
        const FeedReplyDef head = ReadFeedReply(reply);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(head.Body.data());
    }
}
BENCHMARK(BM_RequestAndReply);

} // namespace vorda

BENCHMARK_MAIN();
