#include "net/HttpExchange.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace vorda {

// Fetching a 1 MB body over loopback through the program's own connection,
// plain and TLS, next to curl fetching the same address in the same run.
// Counters: vorda_ms and curl_ms per fetch (curl_ms is curl's own time_total,
// without its process start), curl_wall_ms with the start, and ratio =
// vorda_ms / curl_ms (the goal is at most 1.5).

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t BodySize = 1024 * 1024;

struct Fixture {
    TestCertificates Certs;
    std::unique_ptr<LoopbackHttpServer> Plain, Secure;
    std::string Reply;
    ConnectionOptions Options; // trusting the fixture's own authority

    Fixture() {
        if (!Certs.Create())
            throw std::runtime_error(Certs.Error());
        Reply =
            "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(BodySize) +
            "\r\n\r\n" + std::string(BodySize, 'v');
        const auto handler = [this](const std::string&) { return LoopbackHttpServer::Fixed(Reply); };
        Plain = std::make_unique<LoopbackHttpServer>(handler);
        Secure = std::make_unique<LoopbackHttpServer>(handler, LoopbackHttpServer::TlsFiles{Certs.Good(), Certs.Key()});
        Options.ExtraAuthorities = Certs.AuthorityPem();
    }
};

// Built by the first benchmark that asks, then shared by the plain and TLS runs until the program
// ends.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// One fetch through the client's exchange (each client keeps one for its
// life); the body size, or 0 on failure.
size_t FetchWithVorda(HttpExchange& exchange, const std::string& address) {
    ConnectionSettings direct;
    direct.ProxyAuto = false;
    QEventLoop loop;
    size_t size = 0;
    const auto finished = QObject::connect(&exchange, &HttpExchange::Finished, [&] {
        size = BlankLineReplyBody(exchange.Received()).size();
        loop.quit();
    });
    const auto failed = QObject::connect(&exchange, &HttpExchange::Failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    exchange.Start(FeedRequest(address, ""), direct);
    loop.exec();
    QObject::disconnect(finished);
    QObject::disconnect(failed);
    return size;
}

// curl's own time_total in seconds, or a negative number on failure.
double FetchWithCurl(const std::string& address, const std::string& authority) {
    // The body goes to /dev/null, which leaves the -w time as the only text on standard output.
    const std::string command =
        "curl -s -o /dev/null --http1.0 --cacert '" + authority + "' -w '%{time_total}' '" + address + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char text[64] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, pipe);
    text[n] = '\0';
    // pclose waits for the command and gives its exit status, so a curl that fails or is not
    // installed ends up here.
    if (::pclose(pipe) != 0)
        return -1;
    return std::strtod(text, nullptr);
}

void BM_Fetch1MB(benchmark::State& state) {
    Fixture& fixture = Shared();
    const bool tls = state.range(0) != 0;
    const std::string address = (tls ? fixture.Secure : fixture.Plain)->Address("/body.bin");
    HttpExchange exchange;
    exchange.SetOptions(fixture.Options);
    double vorda = 0, curl = 0, curlWall = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const size_t size = FetchWithVorda(exchange, address);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (size != BodySize) {
            state.SkipWithError("the program's fetch failed");
            return;
        }
        state.SetIterationTime(seconds);
        vorda += seconds;

        const auto curlStart = Clock::now();
        const double curlSeconds = FetchWithCurl(address, fixture.Certs.Authority());
        curlWall += std::chrono::duration<double>(Clock::now() - curlStart).count();
        if (curlSeconds <= 0) {
            state.SkipWithError("curl failed (scripts/setup installs it)");
            return;
        }
        curl += curlSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["vorda_ms"] = vorda / n * 1000;
    state.counters["curl_ms"] = curl / n * 1000;
    state.counters["curl_wall_ms"] = curlWall / n * 1000;
    state.counters["ratio"] = vorda / curl;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BodySize));
}
BENCHMARK(BM_Fetch1MB)->Arg(0)->Arg(1)->ArgName("tls")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
