// The update service's "/version/" over loopback with a 20 MB package in the release folder
// (published with the release tools): the time of one check and how far the service's
// resident memory rises above its idle size while answering, for a client that is up to
// date and for one that is sent the package. One request at a time, HTTP/1.0 as the
// program sends it.
#include "MemoryUse.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "online/UpdateReply.h"
#include "support/ChildProcess.h"
#include "support/SettingsService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace vorda {

namespace {

constexpr size_t PackageBytes = 20 * 1024 * 1024;

struct Release {
    std::string Folder;
    SettingsService Service;
    std::string Problem;

    ~Release() {
        Service.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A release folder with a 20 MB package "1.90" and a city database dt 2026001.
Release& Started() {
    static std::unique_ptr<Release> release;
    if (release)
        return *release;
    release = std::make_unique<Release>();
    const std::string folder = release->Folder = ChildProcess::TemporaryFolder("vorda-update-bench");
    const std::string tools = std::string(VORDA_SOURCE_DIR) + "/tools/release/";
    std::string package(PackageBytes, '\0');
    std::mt19937 random(7);
    std::generate(package.begin(), package.end(), [&] { return static_cast<char>(random()); });
    std::ofstream(folder + "/vorda.deb", std::ios::binary) << package;
    std::ofstream(folder + "/cities.dat", std::ios::binary) << "dt 2026001\ncn \"Europe\"\n";
    const std::string key = folder + "/key.pem";
    if (!Run(tools + "sign --new-key " + key) ||
        !Run(tools + "publish " + folder + "/releases " + key + " --package " + folder + "/vorda.deb 1.90") ||
        !Run(tools + "publish " + folder + "/releases " + key + " --cities " + folder + "/cities.dat")) {
        release->Problem = "publishing failed";
        return *release;
    }
    if (!release->Service.Start({"--db", folder + "/service.sqlite"}, folder, {"--releases", folder + "/releases"}))
        release->Problem = release->Service.Error();
    return *release;
}

void VersionCheck(benchmark::State& state) {
    const bool upToDate = state.range(0) == 1;
    Release& release = Started();
    if (!release.Problem.empty()) {
        state.SkipWithError(release.Problem.c_str());
        return;
    }
    const std::string target = UpdateTarget(upToDate ? "1.90" : "1.89", "1234567812345678", "", 2026001);
    const std::string request = BuildRequest(UpdateRequest("http://" + release.Service.HostPort(), target),
                                             RequestForm::Origin, {}, "Vorda/1.89 (bench)");
    const std::string pid = std::to_string(release.Service.Pid());
    LoopbackExchange(release.Service.Port(), request); // the first answer may fill caches

    size_t rise = 0;
    int64_t failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t idle = memory_use::StatusBytes("VmRSS:", pid);
        memory_use::ResetPeak(pid);
        state.ResumeTiming();
        const std::string reply = LoopbackExchange(release.Service.Port(), request);
        state.PauseTiming();
        const size_t peak = memory_use::StatusBytes("VmHWM:", pid);
        rise = std::max(rise, peak > idle ? peak - idle : 0);
        const UpdateReplyDef def = ReadUpdateReply(reply);
        const auto expected = upToDate ? UpdateReplyDef::Verdict::UpToDate : UpdateReplyDef::Verdict::NewProgram;
        if (def.Result != expected || (!upToDate && def.Payload.size() != PackageBytes))
            ++failures;
        state.ResumeTiming();
    }
    state.counters["service_rise_MB"] = static_cast<double>(rise) / (1024.0 * 1024.0);
    state.counters["failed"] = static_cast<double>(failures);
    state.SetLabel(upToDate ? "up to date (OK)" : "sent the 20 MB package");
}

} // namespace

BENCHMARK(VersionCheck)->ArgName("up_to_date")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace vorda

BENCHMARK_MAIN();
