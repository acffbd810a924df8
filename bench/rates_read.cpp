// Reading the central bank's daily file (30 currencies, the layout it is
// served in) into a rate list that already holds that day's rates, as every
// fetch after the first does.
#include "rates/RateList.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace vorda {

namespace {

std::string DailyReply() {
    std::ifstream in(VORDA_SOURCE_DIR "/tests/rates/data/eurofxref-daily.xml", std::ios::binary);
    std::ostringstream text;
    text << "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 1587\r\n\r\n" << in.rdbuf();
    return text.str();
}

void ReadDailyFile(benchmark::State& state) {
    const std::string reply = DailyReply();
    int64_t lastFetch = 0;
    RateList rates(lastFetch);
    rates.ReadReply(reply, 1);
    if (std::distance(rates.Records().begin(), rates.Records().end()) != 31) {
        state.SkipWithError("the daily file did not give 31 records");
        return;
    }
    int64_t now = 2;
    for (auto _ : state) {
        rates.ReadReply(reply, now++);
        benchmark::DoNotOptimize(lastFetch);
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(reply));
}
BENCHMARK(ReadDailyFile);

void ReadDailyFileIntoAnEmptyList(benchmark::State& state) {
    const std::string reply = DailyReply();
    for (auto _ : state) {
        int64_t lastFetch = 0;
        RateList rates(lastFetch);
        rates.ReadReply(reply, 1);
        benchmark::DoNotOptimize(lastFetch);
    }
}
BENCHMARK(ReadDailyFileIntoAnEmptyList);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
