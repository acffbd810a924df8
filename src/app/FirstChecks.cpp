/*
 * Decides from the arguments whether start-up ends early; the display is checked only after --help
 * and --version, so both work without one.
 */
#include "app/FirstChecks.h"

#include "app/CommandLine.h"
#include "app/Translations.h"
#include "platform/DisplayCheck.h"

#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace vorda {

std::optional<int> EndBeforeToolkit(const std::vector<std::string>& args) {
    const StartOptions options = ParseCommandLine(args);
    if (options.Help || options.Version) {
        // Help wins when both options are given.
        std::fputs((options.Help ? HelpText() : VersionText()).c_str(), stdout);
        return 0;
    }
    if (!DisplayUsable(DisplayRequestOf(args))) {
        QTranslator own;
        const bool translated = LoadOwnTranslation(own, QLocale::system());
        // A null translator is passed when no translation was loaded.
        std::fprintf(stderr, "%s\n", NoDisplayText(translated ? &own : nullptr).toLocal8Bit().constData());
        return 1;
    }
    return std::nullopt;
}

} // namespace vorda
