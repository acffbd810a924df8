#pragma once

#include <string>

namespace vorda {

// Where the program keeps its settings and finds its shipped files.

// The variable's value; empty when it is not set.
std::string EnvOrEmpty(const char* name);

// "$APPDATA/Vorda" when APPDATA is set, else "$XDG_DATA_HOME/Vorda", else
// "~/.local/share/Vorda". No trailing slash; the folder may not exist yet.
std::string DataFolder();

// "$XDG_CACHE_HOME/vorda", else "~/.cache/vorda": what the program may lose (a downloaded
// program update). A relative XDG_CACHE_HOME is ignored. No trailing slash; the folder may not
// exist yet.
std::string CacheFolder();

// Folders searched for shipped files (cities.dat, pictures, sounds), in order:
// the data folder, ../share/vorda beside the program's folder, the program's
// folder, then, for a program run from its build folder, the source tree's data folder.
std::string ProgramFolder();

// Full path of the first existing file of that name in the folders above;
// empty when none has it. The name may hold subfolders ("icons/vorda.svg")
// but never leaves the folder: absolute names and ".." are refused.
std::string FindDataFile(const std::string& name);

} // namespace vorda
