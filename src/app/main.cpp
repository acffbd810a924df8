#include "app/CommandLine.h"
#include "app/EarlyStart.h"
#include "app/Startup.h"
#include "platform/GuardedApplication.h"

#include <malloc.h>

#include <cstdio>

namespace vorda {

namespace {

std::vector<std::string> ArgumentsOf(const QStringList& arguments) {
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    return args;
}

} // namespace

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    // One heap for every thread: the toolkit's few helper threads would each keep an arena of
    // their own, mostly empty, for the whole session.
    mallopt(M_ARENA_MAX, 1);
    // --help needs no display.
    if (ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)).Help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    PreferX11OnWayland();
    PlainImageTransfer imageTransfer;
    // Read while the toolkit starts and connects to the display.
    EarlyStart early;
    GuardedApplication app(argc, argv);
    imageTransfer.ToolkitConnected();
    // The toolkit has taken its own options (-display, -platform, ...) out by now.
    const StartOptions options = ParseCommandLine(ArgumentsOf(QCoreApplication::arguments()));
    if (!options.Unknown.empty()) {
        std::fprintf(stderr, "vorda: unknown option %s\n\n%s", options.Unknown.front().c_str(), HelpText().c_str());
        return 2;
    }
    return RunVorda(app, options, early);
}
