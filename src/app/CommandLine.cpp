#include "app/CommandLine.h"

#include <algorithm>

namespace vorda {

namespace {

struct OptionDef {
    const char* Name;
    const char* Description;
    bool StartOptions::*Flag;
};

constexpr OptionDef kOptions[] = {
    {"--exercise-time", "open the Exercise Time window", &StartOptions::ExerciseTime},
    {"--help", "show this list and end", &StartOptions::Help},
    {"--vorda-sync", "open the Vorda Sync dialog", &StartOptions::VordaSync},
    {"--world-map", "open the Vorda World Time window", &StartOptions::WorldMap},
};

} // namespace

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
    StartOptions options;
    for (const std::string& arg : args) {
        bool known = false;
        for (const OptionDef& option : kOptions) {
            if (arg == option.Name) {
                options.*option.Flag = true;
                known = true;
            }
        }
        if (!known)
            options.Unknown.push_back(arg);
    }
    return options;
}

std::string HelpText() {
    size_t width = 0;
    for (const OptionDef& option : kOptions)
        width = std::max(width, std::string(option.Name).size());
    std::string text = "Usage: vorda [OPTION]...\nA world clock on the desktop.\n\nOptions:\n";
    for (const OptionDef& option : kOptions) {
        const std::string name = option.Name;
        text += "  " + name + std::string(width - name.size() + 2, ' ') + option.Description + "\n";
    }
    return text;
}

} // namespace vorda
