// Peak resident memory while parsing hostile bodies: the figure holds the
// body, the collecting buffer and the tree.
// Reported as a multiple of the body size; the goal is under 16.
#include "net/Exceptions.h"
#include "net/MemStream.h"
#include "net/Xml.h"

#include "MemoryUse.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vorda {

namespace {

std::string Repeat(const std::string& head, const std::string& unit, std::size_t size) {
    std::string body = head;
    body.reserve(size + unit.size());
    while (body.size() < size) {
        body += unit;
    }
    return body;
}

// Peak bytes in use while the body is made, parsed and the tree held.
double PeakPerBodyByte(const std::string& head, const std::string& unit, std::size_t size) {
    const std::size_t before = memory_use::Resident();
    memory_use::ResetPeak();
    std::size_t bodySize = 0;
    {
        const std::string body = Repeat(head, unit, size);
        bodySize = body.size();
        MemStream stream(body.data(), static_cast<int32_t>(body.size()));
        XML document;
        try {
            document.Parse(stream);
        } catch (const StreamException&) {
        }
        benchmark::DoNotOptimize(document.Root);
    }
    return static_cast<double>(memory_use::Peak() - before) / static_cast<double>(bodySize);
}

constexpr std::size_t BodySize = 32u << 20;

void Hostile(benchmark::State& state, const std::string& head, const std::string& unit) {
    double ratio = 0;
    for (auto _ : state) {
        ratio = PeakPerBodyByte(head, unit, BodySize);
    }
    state.counters["peak_per_body_byte"] = ratio;
    state.counters["peak_MiB"] = ratio * BodySize / (1 << 20);
}

// Sibling elements under the first one, text between them dropped.
void BM_HostileEmptyElements(benchmark::State& state) {
    Hostile(state, "", "x<a/>");
}
BENCHMARK(BM_HostileEmptyElements)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same inside an open element, so every "x" becomes a text run of its own.
void BM_HostileTextAndElements(benchmark::State& state) {
    Hostile(state, "<r>", "x<a/>");
}
BENCHMARK(BM_HostileTextAndElements)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
