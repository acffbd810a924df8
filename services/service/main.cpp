// vorda-service: the settings service of the "Vorda Sync" dialog.
// One command starts it with an SQLite file in the working folder:
//   vorda-service
#include "service/Database.h"
#include "service/HealthRoute.h"
#include "service/HistoryCommand.h"
#include "service/Options.h"
#include "service/ServiceServer.h"
#include "settings/ServiceIds.h"
#include "settings/SettingsRoute.h"
#include "settings/SettingsStore.h"
#include "settings/UnknownIdThrottle.h"
#include "update/UpdateRoute.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <thread>

namespace vorda {

namespace {

// Each connection being read holds a descriptor: allow as many as the system lets this process have.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int Serve(const ServiceOptions& options, Database& database, SettingsStore& store) {
    // SIGTERM and SIGINT are taken by one thread that stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RaiseOpenFileLimit();
    ServiceServer server(options.Server);
    AddHealthRoute(server, database);
    UnknownIdThrottle throttle;
    AddSettingsRoute(server, store, throttle);
    AddUpdateRoute(server, options.ReleaseFolder);
    const int port = server.Bind();
    if (port < 0) {
        std::fprintf(stderr, "vorda-service: cannot listen on %s:%d\n", options.Server.ListenAddress.c_str(),
                     options.Server.Port);
        return 1;
    }
    std::printf("vorda-service: listening on http://%s:%d (%s)\n", options.Server.ListenAddress.c_str(), port,
                options.Data.Type == DatabaseConfig::Kind::Sqlite ? options.Data.SqliteFile.c_str() : "PostgreSQL");
    std::fflush(stdout);

    // A signal that comes before the server has started waits for it, so it is never lost.
    std::atomic<bool> done = false;
    std::thread stopper([&server, &done, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        while (!done && !server.Http().is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!done)
            server.Stop();
    });
    const bool ok = server.Run();
    done = true;
    pthread_kill(stopper.native_handle(), SIGTERM); // wakes the stopper when no signal came
    stopper.join();
    return ok ? 0 : 1;
}

} // namespace

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<ServiceOptions> options = ReadServiceOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "vorda-service: %s\n\n%s", error.c_str(), kServiceUsage);
        return 2;
    }
    if (options->Run == ServiceOptions::Command::Help) {
        std::fputs(kServiceUsage, stdout);
        return 0;
    }

    QCoreApplication application(argc, argv); // Qt SQL loads its drivers as plugins
    try {
        Database database(options->Data);
        SettingsStore store(database);
        store.PrepareSchema();
        switch (options->Run) {
        case ServiceOptions::Command::NewId:
            for (int i = 0; i < options->Count; ++i) {
                std::string id = NewServiceId();
                while (!store.AddId(ServiceIdHash(id), std::time(nullptr)))
                    id = NewServiceId();
                std::printf("%s\n", id.c_str());
            }
            return 0;
        case ServiceOptions::Command::History:
            return PrintHistory(store, stdin, stdout);
        case ServiceOptions::Command::Serve:
        case ServiceOptions::Command::Help:
            break;
        }
        return Serve(*options, database, store);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorda-service: %s\n", e.what());
        return 1;
    }
}
