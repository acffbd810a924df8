// Checking the signature of a downloaded release before it is written.
#include "online/ReleaseSignature.h"

#include "support/TestReleaseKey.h"
#include <benchmark/benchmark.h>

#include <random>

namespace vorda {

namespace {

void BM_VerifyFiveMegabytePackage(benchmark::State& state) {
    std::string package(5 * 1024 * 1024, '\0');
    // A fixed seed makes the package the same on each run, and its varied bytes replace the zeros
    // it was created with.
    std::mt19937 random(7);
    for (char& c : package)
        c = static_cast<char>(random());

    // The key and the signature are made before the loop, so signing is not timed. The signature
    // covers these exact bytes: package must not change after this.
    const TestReleaseKey key;
    const std::string& publicKey = key.PublicKey();
    const std::string signature = key.Sign(package);

    for (auto _ : state) {
        bool ok = ReleaseSignature::Verify(publicKey, package, signature);
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("signature did not verify");
    }
    // Counts 5242880 bytes per pass, so the report shows throughput as well as time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_VerifyFiveMegabytePackage)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vorda

BENCHMARK_MAIN();
