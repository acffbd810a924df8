/*
 * Parses the options, builds the help and version texts, and translates window options to and from
 * the words a second start sends. The option table drives the parsing, the option list and the
 * words, so a new row reaches them together. ParseCommandLine fills a StartOptions; WindowWords
 * turns its window flags into words, and WindowsOfWords turns such words back into flags. No state
 * is kept between calls.
 */
#include "app/CommandLine.h"

#include "base/Version.h"

#include <algorithm>

namespace vorda {

namespace {

// One option: its spelling, its help line and the StartOptions flag it sets. The flag is a pointer
// to member, so the loops can read or set it without a branch per option.
struct OptionDef {
    const char* Name;
    const char* Description;
    bool StartOptions::*Flag;
    bool OpensWindow; // handed to the running program by a second start
};

constexpr OptionDef kOptions[] = {
    {"--exercise-time", "open the Exercise Time window", &StartOptions::ExerciseTime, true},
    {"--help", "show this list and end", &StartOptions::Help, false},
    {"--version", "show the version and end", &StartOptions::Version, false},
    {"--vorda-sync", "open the Vorda Sync dialog", &StartOptions::VordaSync, true},
    {"--world-map", "open the Vorda World Time window", &StartOptions::WorldMap, true},
};

// Drops the two leading dashes, so "--world-map" becomes "world-map"; a Name must therefore begin
// with them. The view points into the string literal and stays valid after the call.
std::string_view WordOf(const OptionDef& option) {
    return std::string_view(option.Name).substr(2);
}

struct HelpRow {
    std::string Name;
    std::string Text;
};

// "  name  text" lines with the texts in one column.
std::string Table(const std::vector<HelpRow>& rows) {
    // Two passes: the longest name sets the width, then each name is padded to it plus two spaces.
    // With "--help" (6) and "--exercise-time" (15), the shorter one is followed by 11 spaces. No
    // rows give an empty string.
    size_t width = 0;
    for (const HelpRow& row : rows)
        width = std::max(width, row.Name.size());
    std::string text;
    for (const HelpRow& row : rows)
        text += "  " + row.Name + std::string(width - row.Name.size() + 2, ' ') + row.Text + "\n";
    return text;
}

} // namespace

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
    StartOptions options;
    for (const std::string& arg : args) {
        bool known = false;
        for (const OptionDef& option : kOptions) {
            // Only an exact match counts, so "--Help" or "--help=x" ends up in Unknown; a repeated
            // option just sets its flag again.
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
    // Each section goes through Table separately, so the texts line up within a section, not
    // across the whole help.
    std::vector<HelpRow> options;
    for (const OptionDef& option : kOptions)
        options.push_back({option.Name, option.Description});
    std::vector<HelpRow> files = {
        {"~/.local/share/Vorda/vorda.ini", "the settings; each profile's file lies beside it"},
        {"~/.local/share/Vorda/cities.dat", "a city database newer than the shipped one"},
    };
    if (kSelfUpdate)
        files.push_back({"~/.cache/vorda/update.deb", "the last program update downloaded"});
    files.push_back({"<prefix>/share/vorda", "the shipped city database, pictures and sounds"});
    return "Usage: vorda [OPTION]...\n"
           "A world clock on the desktop: clocks, news-feed and exchange-rate tiles, reached from the\n"
           "tray icon's menu.\n"
           "\n"
           "Only one Vorda runs per user and data folder: a second start hands its options to the running\n"
           "one, which opens the windows they name (its menu at the pointer when they name none), and ends.\n"
           "\n"
           "Options:\n" +
           Table(options) +
           "\n"
           "Environment:\n" +
           Table({
               {"APPDATA", "the folder the data folder Vorda is made in, before XDG_DATA_HOME"},
               {"XDG_DATA_HOME", "the same when APPDATA is not set (default ~/.local/share)"},
               {"XDG_CACHE_HOME", "the folder the cache folder vorda is made in (default ~/.cache)"},
               {"XDG_RUNTIME_DIR", "where the running program's lock and socket are"},
               {"VORDA_WEB_HOST", "the product web site (default www.vorda.example)"},
               {"VORDA_SYNC_HOST", "the settings service (default service.vorda.example)"},
               {"VORDA_UPDATE_HOST", "the update service (default service.vorda.example)"},
               {"VORDA_RATES_HOST", "the reference-rate publisher (default www.ecb.europa.eu)"},
               {"VORDA_DAYTIME_HOSTS", "Time Sync's daytime servers, comma-separated"},
               {"VORDA_EXERCISE_PORT", "Exercise Time's TCP port (default 53716)"},
               {"VORDA_CLOCK_SETTER_LOG", "a file Time Sync appends to instead of setting the clock"},
               {"http_proxy, HTTP_PROXY", "the automatic proxy setting's proxy"},
               {"https_proxy, HTTPS_PROXY", "its proxy for https addresses"},
               {"all_proxy, ALL_PROXY", "its proxy when http_proxy is not set"},
               {"no_proxy, NO_PROXY", "hosts it reaches directly"},
               {"TZ, TZDIR", "the local time zone and the time-zone database"},
               {"DISPLAY, WAYLAND_DISPLAY", "the graphical desktop"},
               {"QT_QPA_PLATFORM", "the toolkit's platform (xcb, wayland, ...)"},
               {"DBUS_SESSION_BUS_ADDRESS", "the session bus: keyring, desktop notifications"},
           }) +
           "\n"
           "Files:\n" +
           Table(files) + "  A relative XDG_DATA_HOME or XDG_CACHE_HOME is ignored.\n";
}

std::string VersionText() {
    return std::string("Vorda ") + kProgramVersion + "\n";
}

// Words come in table order, not as typed: "--world-map --exercise-time" gives "exercise-time",
// "world-map". The OpensWindow test keeps --help and --version out.
std::vector<std::string> WindowWords(const StartOptions& options) {
    std::vector<std::string> words;
    for (const OptionDef& option : kOptions)
        if (option.OpensWindow && options.*option.Flag)
            words.emplace_back(WordOf(option));
    return words;
}

// The same filter as WindowWords without the flag test, so any word WindowWords can return is in
// this list.
std::vector<std::string> KnownWindowWords() {
    std::vector<std::string> words;
    for (const OptionDef& option : kOptions)
        if (option.OpensWindow)
            words.emplace_back(WordOf(option));
    return words;
}

// The OpensWindow test matters here too: "help" or "version" matches a row's word but sets no
// flag. Unlike in ParseCommandLine, unmatched words are not put in Unknown.
StartOptions WindowsOfWords(const std::vector<std::string>& words) {
    StartOptions options;
    for (const std::string& word : words)
        for (const OptionDef& option : kOptions)
            if (option.OpensWindow && word == WordOf(option))
                options.*option.Flag = true;
    return options;
}

} // namespace vorda
