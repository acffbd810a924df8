#include "app/CommandLine.h"
#include "app/EarlyStart.h"
#include "app/FirstChecks.h"
#include "app/Startup.h"
#include "app/Translations.h"
#include "platform/DisplayCheck.h"
#include "platform/GuardedApplication.h"

#include <QLocale>

#include <malloc.h>

#include <cstdio>
#include <memory>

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
    PreferX11OnWayland();
    // --help and --version need no display; without one the program ends here.
    if (const std::optional<int> code = EndBeforeToolkit({argv + (argc > 0 ? 1 : 0), argv + argc}))
        return *code;
    PlainImageTransfer imageTransfer;
    // Read while the toolkit starts and connects to the display.
    EarlyStart early;
    auto noDisplay = std::make_unique<NoDisplayExit>();
    GuardedApplication app(argc, argv);
    noDisplay.reset();
    imageTransfer.ToolkitConnected();
    InstallTranslations(app, QLocale::system());
    // The toolkit has taken its own options (-display, -platform, ...) out by now.
    const StartOptions options = ParseCommandLine(ArgumentsOf(QCoreApplication::arguments()));
    if (!options.Unknown.empty()) {
        std::fprintf(stderr, "vorda: unknown option %s\n\n%s", options.Unknown.front().c_str(), HelpText().c_str());
        return 2;
    }
    return RunVorda(app, options, early);
}
