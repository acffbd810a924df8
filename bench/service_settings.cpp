// The settings service over loopback: puts and gets per second for 1,000 IDs
// with 20 KB layouts, SQLite and PostgreSQL side by side, with p50 and p99
// latency and processor time per request, at 8 and 64 client threads, each
// against its floor (ServiceFloor: the same libraries doing the same reads and
// writes on the same database), the two taking turns batch by batch. Each
// request is the dialog's own (HTTP/1.0, one connection each). PostgreSQL runs
// with synchronous_commit=off, the durability of SQLite's WAL with
// synchronous=NORMAL, so the two compare. The end prints the service's figures
// as ratios to its floor's.
#include "ServiceFloor.h"
#include "base/IndexedArray.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "online/SyncRequest.h"
#include "support/ChildProcess.h"
#include "support/PostgresServer.h"
#include "support/SettingsService.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <tuple>

namespace vorda {

namespace {

constexpr int IdCount = 1000;
constexpr int RequestsPerBatch = 4000;

// Adds whole clock blocks until the text has at least 20 * 1024 bytes, so it ends on a complete
// item and runs over by less than one block.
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
    std::unique_ptr<ServiceFloor> Floor;
    int FloorPort = -1;
    std::vector<std::string> Ids;
    std::string Problem;

    ~Backend() {
        Floor.reset();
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
    backend->Floor = postgres ? ServiceFloor::Postgres(backend->Postgres->Url())
                              : ServiceFloor::Sqlite(backend->Folder + "/settings.sqlite");
    backend->FloorPort = backend->Floor->Start();
    if (backend->FloorPort < 0)
        backend->Problem = "the floor did not start";
    return *backend;
}

struct Figures {
    double PerSecond = 0;
    double P99 = 0;
    double Slowest = 0;
    double CpuPerRequest = 0; // seconds of processor time the server spent on a request
};

// The processor time a process has used so far (user and system), in seconds.
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')'); // the name may hold blanks; the fields follow it
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) // utime, stime
            ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}
// By database, action and clients: the service's figures and its floor's.
std::map<std::tuple<bool, bool, int>, std::pair<Figures, Figures>> results;

// The latencies of every request of a case and the time its batches took.
struct Load {
    std::vector<double> Latencies;
    double Seconds = 0;
    int64_t Requests = 0;
    int64_t Failures = 0;
    double BenchCpu = 0;  // this process's: the clients', and the floor's when it answers
    double ServerCpu = 0; // the service process's, when it answers

    // One batch of RequestsPerBatch requests from clientThreads threads at once, answered by the
    // server on port (in the process server, or in this one when that is 0).
    void Batch(int port, pid_t server, const std::vector<std::string>& requests, std::size_t clientThreads) {
        const double benchBefore = ProcessCpuSeconds(::getpid());
        const double serverBefore = server > 0 ? ProcessCpuSeconds(server) : 0.0;
        std::atomic<int> next = 0;
        std::vector<std::vector<double>> perThread(clientThreads);
        std::atomic<int64_t> failed = 0;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (std::size_t t = 0; t < clientThreads; ++t)
            clients.emplace_back([&, t] {
                for (int i = next++; i < RequestsPerBatch; i = next++) {
                    const auto sent = std::chrono::steady_clock::now();
                    const std::string reply = LoopbackExchange(port, requests[AsIndex(i % IdCount)]);
                    perThread[t].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                    if (!BlankLineReplyBody(reply).starts_with("OK "))
                        ++failed;
                }
            });
        for (std::thread& client : clients)
            client.join();
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        BenchCpu += ProcessCpuSeconds(::getpid()) - benchBefore;
        if (server > 0)
            ServerCpu += ProcessCpuSeconds(server) - serverBefore;
        Requests += RequestsPerBatch;
        Failures += failed;
        for (const auto& l : perThread)
            Latencies.insert(Latencies.end(), l.begin(), l.end());
    }

    Figures Result() {
        std::sort(Latencies.begin(), Latencies.end());
        if (Latencies.empty() || Seconds <= 0)
            return {};
        return {static_cast<double>(Requests) / Seconds, At(0.99), Latencies.back()};
    }
    double At(double q) const {
        return Latencies.empty() ? 0.0 : Latencies[static_cast<size_t>(q * static_cast<double>(Latencies.size() - 1))];
    }
};

// The service and its floor take turns, batch by batch (which goes first alternates), so both
// see the same load from the rest of the machine. The time reported is the service's.
void ServiceLoad(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    const SyncAction action = state.range(1) == 1 ? SyncAction::Put : SyncAction::Get;
    const auto clientThreads = static_cast<std::size_t>(state.range(2));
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

    Load service;
    Load floor;
    bool serviceFirst = true;
    for (auto _ : state) {
        const double before = service.Seconds;
        for (const bool first : {true, false}) {
            if (first == serviceFirst)
                service.Batch(backend.Service.Port(), backend.Service.Pid(), requests, clientThreads);
            else
                floor.Batch(backend.FloorPort, 0, requests, clientThreads);
        }
        serviceFirst = !serviceFirst;
        state.SetIterationTime(service.Seconds - before);
    }
    Figures ours = service.Result();
    Figures theirs = floor.Result();
    // The clients do the same work in both turns, so the floor's time is what this process
    // spent beyond the clients' in the service's turns.
    if (service.Requests > 0) {
        ours.CpuPerRequest = service.ServerCpu / static_cast<double>(service.Requests);
        theirs.CpuPerRequest = (floor.BenchCpu - service.BenchCpu) / static_cast<double>(floor.Requests);
    }
    state.counters["cpu_us"] = ours.CpuPerRequest * 1e6;
    state.counters["floor_cpu_us"] = theirs.CpuPerRequest * 1e6;
    state.SetItemsProcessed(service.Requests);
    state.counters["p50_ms"] = service.At(0.50);
    state.counters["p99_ms"] = ours.P99;
    state.counters["max_ms"] = ours.Slowest;
    state.counters["floor_per_s"] = theirs.PerSecond;
    state.counters["floor_p99_ms"] = theirs.P99;
    state.counters["floor_max_ms"] = theirs.Slowest;
    state.counters["failed"] = static_cast<double>(service.Failures + floor.Failures);
    if (!postgres) {
        std::error_code unknown;
        const auto walBytes = std::filesystem::file_size(backend.Folder + "/settings.sqlite-wal", unknown);
        state.counters["wal_MB"] = unknown ? 0.0 : static_cast<double>(walBytes) / (1024.0 * 1024.0);
    }
    state.SetLabel(std::string(postgres ? "PostgreSQL " : "SQLite ") + (action == SyncAction::Put ? "put" : "get"));
    results[{postgres, action == SyncAction::Put, static_cast<int>(clientThreads)}] = {ours, theirs};
}

void PrintRatios() {
    std::printf("\nservice / floor, same run      gets/s  p99   puts/s  p99   (slowest request service, floor)\n");
    for (const bool postgres : {false, true})
        for (const int clients : {8, 64}) {
            std::printf("%-10s %2d clients        ", postgres ? "PostgreSQL" : "SQLite", clients);
            std::string slowest;
            for (const bool put : {false, true}) {
                const auto found = results.find({postgres, put, clients});
                if (found == results.end() || found->second.second.PerSecond <= 0 || found->second.second.P99 <= 0) {
                    std::printf("   -      -  ");
                    continue;
                }
                const auto& [service, floor] = found->second;
                std::printf(" %5.2fx %5.2fx", service.PerSecond / floor.PerSecond, service.P99 / floor.P99);
                slowest += " " + std::to_string(static_cast<int>(service.Slowest)) + "/" +
                           std::to_string(static_cast<int>(floor.Slowest)) + " ms";
            }
            std::printf("  %s\n", slowest.c_str());
        }
    std::printf("\nprocessor time per request, service / floor (µs)   get             put\n");
    for (const bool postgres : {false, true})
        for (const int clients : {8, 64}) {
            std::printf("%-10s %2d clients                    ", postgres ? "PostgreSQL" : "SQLite", clients);
            for (const bool put : {false, true}) {
                const auto found = results.find({postgres, put, clients});
                if (found == results.end() || found->second.second.CpuPerRequest <= 0) {
                    std::printf("   -           ");
                    continue;
                }
                const auto& [service, floor] = found->second;
                std::printf(" %4.0f/%4.0f %4.2fx", service.CpuPerRequest * 1e6, floor.CpuPerRequest * 1e6,
                            service.CpuPerRequest / floor.CpuPerRequest);
            }
            std::printf("\n");
        }
}

} // namespace

// Each case with its floor, taking turns.
BENCHMARK(ServiceLoad)
    ->ArgNames({"postgres", "put", "clients"})
    ->ArgsProduct({{0, 1}, {0, 1}, {8, 64}})
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
