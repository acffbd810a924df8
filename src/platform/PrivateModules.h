#pragma once

// The program's private modules (the sound output, the network connections): shared
// libraries it loads when a feature is first used, so that a session that never uses it
// never maps the libraries behind it. Only fixed places are looked in.

#include <string>
#include <vector>

namespace vorda {

// Where the program looks for the module file, in order: the private library folder of
// the installed layout (../lib/vorda/ beside bin/), then the program's own folder (the
// build tree).
std::vector<std::string> PrivateModulePlaces(const std::string& programFolder, const std::string& fileName);

// The entry point of the first module in places that loads and has one of that name; the
// module stays loaded for the rest of the process (the toolkit keeps global state in the
// libraries behind it). Null when none does. loaded, when given, gets the module's file.
void* LoadPrivateModuleEntry(const std::vector<std::string>& places, const char* entry, std::string* loaded = nullptr);

} // namespace vorda
