/*
 * Checks the way from program arguments to StartOptions, the help and version texts, and the words
 * in which a second start passes on its window options. Arguments carry leading dashes and the
 * words do not, so the two forms are parsed by separate functions and one is not accepted for the
 * other. The help text is tested section by section, because some of its content depends on the
 * build.
 */
#include "app/CommandLine.h"

#include "base/Version.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

TEST(CommandLine, ReadsEveryOptionAndKeepsWhatIsNone) {
    EXPECT_FALSE(ParseCommandLine({}).ExerciseTime);
    // Known and unknown arguments are mixed to show that an unknown one does not stop the parsing.
    // A single dash is not enough for an option, so "-exercise-time" ends up in Unknown beside
    // "file", both unchanged and in the order given.
    const StartOptions options = ParseCommandLine(
        {"--exercise-time", "-exercise-time", "--help", "file", "--world-map", "--vorda-sync", "--version"});
    EXPECT_TRUE(options.ExerciseTime);
    EXPECT_TRUE(options.VordaSync);
    EXPECT_TRUE(options.WorldMap);
    EXPECT_TRUE(options.Help);
    EXPECT_TRUE(options.Version);
    EXPECT_EQ(options.Unknown, (std::vector<std::string>{"-exercise-time", "file"}));
}

TEST(CommandLine, HelpListsEveryOptionTheEnvironmentTheFilesAndTheSecondStart) {
    const std::string help = HelpText();
    // The + 1 takes the line break into the comparison. Without any line break, npos + 1 wraps to
    // 0 and the empty string fails the test.
    EXPECT_EQ(help.substr(0, help.find('\n') + 1), "Usage: vorda [OPTION]...\n");
    // Searched for as one block, so the order of the options and the width of the column are fixed
    // too.
    EXPECT_NE(help.find("Options:\n"
                        "  --exercise-time  open the Exercise Time window\n"
                        "  --help           show this list and end\n"
                        "  --version        show the version and end\n"
                        "  --vorda-sync     open the Vorda Sync dialog\n"
                        "  --world-map      open the Vorda World Time window\n"),
              std::string::npos)
        << help;
    // Every variable the program reads, each in the environment section.
    const size_t environment = help.find("\nEnvironment:\n");
    // The line breaks around each heading make it match only as a line of its own, not as a word
    // within a sentence.
    const size_t files = help.find("\nFiles:\n");
    // Both must be found before the text is cut, since substr throws when it starts at npos.
    ASSERT_NE(environment, std::string::npos);
    ASSERT_NE(files, std::string::npos);
    const std::string variables = help.substr(environment, files - environment);
    for (const char* name : {"APPDATA",
                             "XDG_DATA_HOME",
                             "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR",
                             "VORDA_WEB_HOST",
                             "VORDA_SYNC_HOST",
                             "VORDA_UPDATE_HOST",
                             "VORDA_RATES_HOST",
                             "VORDA_DAYTIME_HOSTS",
                             "VORDA_EXERCISE_PORT",
                             "VORDA_CLOCK_SETTER_LOG",
                             "http_proxy",
                             "HTTP_PROXY",
                             "https_proxy",
                             "HTTPS_PROXY",
                             "all_proxy",
                             "ALL_PROXY",
                             "no_proxy",
                             "NO_PROXY",
                             "TZ",
                             "TZDIR",
                             "DISPLAY",
                             "WAYLAND_DISPLAY",
                             "QT_QPA_PLATFORM",
                             "DBUS_SESSION_BUS_ADDRESS"})
        EXPECT_NE(variables.find(name), std::string::npos) << name;
    const std::string fileList = help.substr(files);
    EXPECT_NE(fileList.find("~/.local/share/Vorda/vorda.ini"), std::string::npos);
    // Compares two truth values, so it fails both when the path is missing from a build that
    // downloads packages and when it appears in one that does not.
    EXPECT_EQ(fileList.find("~/.cache/vorda/update.deb") != std::string::npos, kSelfUpdate)
        << "the package's place only where the build downloads packages";
    EXPECT_NE(help.find("a second start hands its options to the running"), std::string::npos);
    EXPECT_EQ(help.back(), '\n');
}

TEST(CommandLine, VersionNamesTheProgramAndItsVersion) {
    EXPECT_EQ(VersionText(), std::string("Vorda ") + kProgramVersion + "\n");
}

// A second start hands over the windows it was asked for, and only those.
TEST(CommandLine, WindowOptionsTravelAsWords) {
    EXPECT_EQ(KnownWindowWords(), (std::vector<std::string>{"exercise-time", "vorda-sync", "world-map"}));
    EXPECT_TRUE(WindowWords(ParseCommandLine({})).empty());
    // Help and version open no window, so they yield no words to hand over.
    EXPECT_TRUE(WindowWords(ParseCommandLine({"--help", "--version"})).empty());
    // The words come out in the order of KnownWindowWords, not in the order of the arguments.
    EXPECT_EQ(WindowWords(ParseCommandLine({"--world-map", "--vorda-sync"})),
              (std::vector<std::string>{"vorda-sync", "world-map"}));

    const StartOptions all = WindowsOfWords(KnownWindowWords());
    EXPECT_TRUE(all.ExerciseTime && all.VordaSync && all.WorldMap);
    // Only bare window words count: "help" and "version" are options but not windows, and
    // "--world-map" still has its dashes. None of the three stops "vorda-sync" from being read.
    const StartOptions some = WindowsOfWords({"vorda-sync", "help", "--world-map", "version"});
    EXPECT_TRUE(some.VordaSync);
    EXPECT_FALSE(some.WorldMap || some.ExerciseTime || some.Help || some.Version);
}

} // namespace

} // namespace vorda
