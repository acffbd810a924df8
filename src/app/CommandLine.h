#pragma once

// The program's command-line options. Each option is one row of the table in
// CommandLine.cpp and one flag here; --help lists the table.

#include <string>
#include <vector>

namespace vorda {

struct StartOptions {
    bool Help = false;
    bool ExerciseTime = false;        // open the "Exercise Time" window at start
    bool WorldMap = false;            // open the "Vorda World Time" window at start
    bool VordaSync = false;           // open the "Vorda Sync" dialog once the program runs
    std::vector<std::string> Unknown; // arguments that are no option of the program
};

// args: the arguments after the program's name (toolkit options already taken out).
StartOptions ParseCommandLine(const std::vector<std::string>& args);
// "Usage: vorda [OPTION]..." and one line per option.
std::string HelpText();

} // namespace vorda
