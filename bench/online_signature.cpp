// Checking the signature of a downloaded release before it is written.
#include "online/ReleaseSignature.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>

namespace {

void BM_VerifyFiveMegabytePackage(benchmark::State& state) {
    std::string package(5 * 1024 * 1024, '\0');
    std::mt19937 random(7);
    for (char& c : package)
        c = static_cast<char>(random());

    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* keyContext = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(keyContext);
    EVP_PKEY_keygen(keyContext, &key);
    EVP_PKEY_CTX_free(keyContext);
    std::string publicKey(32, '\0');
    size_t length = publicKey.size();
    EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &length);
    std::string signature(64, '\0');
    length = signature.size();
    EVP_MD_CTX* signContext = EVP_MD_CTX_new();
    EVP_DigestSignInit(signContext, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(signContext, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(package.data()), package.size());
    EVP_MD_CTX_free(signContext);
    EVP_PKEY_free(key);

    for (auto _ : state) {
        bool ok = ReleaseSignature::Verify(publicKey, package, signature);
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("signature did not verify");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_VerifyFiveMegabytePackage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
