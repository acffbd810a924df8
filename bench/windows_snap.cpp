// One drag step of a window against 99 other item windows.
#include "windows/Snap.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace vorda {

static void BM_SnapMoveAgainst99(benchmark::State& state) {
    std::vector<vorda::SnapRect> others;
    for (int i = 0; i < 99; ++i)
        others.push_back({(i % 10) * 180, (i / 10) * 95, 172, 90});
    const vorda::SnapRect window{905, 480, 172, 90};
    int dx = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorda::SnapMove(window, dx, -dx, 1920, 1080, others));
        dx = -dx;
    }
}
BENCHMARK(BM_SnapMoveAgainst99);

} // namespace vorda

BENCHMARK_MAIN();
