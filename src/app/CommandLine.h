#pragma once

// The program's command-line options. Each option is one row of the table in
// CommandLine.cpp and one flag here; --help lists the table.

#include <string>
#include <string_view>
#include <vector>

namespace vorda {

struct StartOptions {
    bool Help = false;
    bool Version = false;
    bool ExerciseTime = false;        // open the "Exercise Time" window at start
    bool WorldMap = false;            // open the "Vorda World Time" window at start
    bool VordaSync = false;           // open the "Vorda Sync" dialog once the program runs
    std::vector<std::string> Unknown; // arguments that are no option of the program
};

// args: the arguments after the program's name (toolkit options already taken out).
StartOptions ParseCommandLine(const std::vector<std::string>& args);
// "Usage: vorda [OPTION]...", one line per option, the environment variables the
// program reads, its files and what a second start does. The manual page is made from it.
std::string HelpText();
// "Vorda <version>\n".
std::string VersionText();

// A second start hands the windows it was asked to open to the running program as
// words: the option names without their dashes ("vorda-sync"). Empty when it names none.
std::vector<std::string> WindowWords(const StartOptions& options);
// Every word a running program takes from a later start.
std::vector<std::string> KnownWindowWords();
// The windows the words name; words that are none are left out.
StartOptions WindowsOfWords(const std::vector<std::string>& words);

} // namespace vorda
