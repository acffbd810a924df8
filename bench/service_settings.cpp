// The settings service over loopback: puts and gets per second for 1,000 IDs
// with 20 KB layouts, SQLite and PostgreSQL side by side, with p50 and p99
// latency. Each request is the dialog's own (HTTP/1.0, one connection each),
// sent by 8 client threads at once. PostgreSQL runs with synchronous_commit=off,
// the durability of SQLite's WAL with synchronous=NORMAL, so the two compare.
#include "base/IndexedArray.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "online/SyncRequest.h"
#include "support/ChildProcess.h"
#include "support/PostgresServer.h"
#include "support/SettingsService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace vorda {

namespace {

constexpr int IdCount = 1000;
constexpr int ClientThreads = 8;
constexpr int RequestsPerBatch = 4000;

std::string Layout() {
    std::string text;
    for (int i = 0; text.size() < 20 * 1024; ++i)
        text += "New \"Large\"\n X  " + std::to_string(10 * i) +
                "\n Y  20\n ColorName  \"Blue\"\n City  \"Tokyo\"\n"
                " Format  1\n  AttachNote\n   Text \"Note " +
                std::to_string(i) + "\"\n   Color 16777088\n  End\nEnd\n";
    return text;
}

struct Backend {
    std::string Folder;
    std::unique_ptr<PostgresServer> Postgres;
    SettingsService Service;
    std::vector<std::string> Ids;
    std::string Problem;

    ~Backend() {
        Service.Stop();
        Postgres.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

std::string Request(const SettingsService& service, SyncAction action, const std::string& id, const std::string& file) {
    return BuildRequest(SyncRequest("http://" + service.HostPort(), kSyncBoundary,
                                    SyncRequestBody(action, "1234567812345678", id, file)),
                        RequestForm::Origin, {}, "Vorda/1.89 (bench)");
}

// Started once per backend, seeded with every ID's first layout.
Backend& Started(bool postgres) {
    static std::unique_ptr<Backend> backends[2];
    std::unique_ptr<Backend>& backend = backends[postgres ? 1 : 0];
    if (backend)
        return *backend;
    backend = std::make_unique<Backend>();
    backend->Folder = ChildProcess::TemporaryFolder("vorda-service-bench");
    std::vector<std::string> database = {"--db", backend->Folder + "/settings.sqlite"};
    if (postgres) {
        backend->Postgres = std::make_unique<PostgresServer>();
        if (!backend->Postgres->Start({"synchronous_commit=off", "max_connections=100"})) {
            backend->Problem = backend->Postgres->Error();
            return *backend;
        }
        database = {"--database-url", backend->Postgres->Url()};
    }
    if (!backend->Service.Start(database, backend->Folder)) {
        backend->Problem = backend->Service.Error();
        return *backend;
    }
    backend->Ids = backend->Service.NewIds(IdCount);
    const std::string layout = Layout();
    for (const std::string& id : backend->Ids)
        if (!BlankLineReplyBody(
                 LoopbackExchange(backend->Service.Port(), Request(backend->Service, SyncAction::Put, id, layout)))
                 .starts_with("OK ")) {
            backend->Problem = "seeding failed";
            break;
        }
    return *backend;
}

void ServiceLoad(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    const SyncAction action = state.range(1) == 1 ? SyncAction::Put : SyncAction::Get;
    Backend& backend = Started(postgres);
    if (!backend.Problem.empty() || backend.Ids.size() != IdCount) {
        state.SkipWithError(backend.Problem.empty() ? "no IDs" : backend.Problem.c_str());
        return;
    }
    const std::string layout = action == SyncAction::Put ? Layout() : std::string();
    // The requests are made before the clock starts.
    std::vector<std::string> requests;
    for (const std::string& id : backend.Ids)
        requests.push_back(Request(backend.Service, action, id, layout));

    std::vector<double> latencies;
    int64_t failures = 0;
    for (auto _ : state) {
        std::atomic<int> next = 0;
        std::vector<std::vector<double>> perThread(ClientThreads);
        std::atomic<int64_t> failed = 0;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (std::size_t t = 0; t < ClientThreads; ++t)
            clients.emplace_back([&, t] {
                for (int i = next++; i < RequestsPerBatch; i = next++) {
                    const auto sent = std::chrono::steady_clock::now();
                    const std::string reply = LoopbackExchange(backend.Service.Port(), requests[AsIndex(i % IdCount)]);
                    perThread[t].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                    if (!BlankLineReplyBody(reply).starts_with("OK "))
                        ++failed;
                }
            });
        for (std::thread& client : clients)
            client.join();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (const auto& l : perThread)
            latencies.insert(latencies.end(), l.begin(), l.end());
        failures += failed;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
        return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(q * static_cast<double>(latencies.size() - 1))];
    };
    state.SetItemsProcessed(state.iterations() * RequestsPerBatch);
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["failed"] = static_cast<double>(failures);
    state.SetLabel(std::string(postgres ? "PostgreSQL " : "SQLite ") + (action == SyncAction::Put ? "put" : "get"));
}

} // namespace

BENCHMARK(ServiceLoad)
    ->ArgNames({"postgres", "put"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
