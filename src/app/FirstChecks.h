#pragma once

// What start-up decides before the application object is made: --help and --version
// need no desktop, and without a desktop the program ends with a message of its own.

#include <optional>
#include <string>
#include <vector>

namespace vorda {

// args: the arguments after the program's name, the toolkit's own among them. The exit
// code when the program ends here (0 for --help and --version, 1 without a desktop, with
// its line on standard error); nullopt when start-up goes on.
std::optional<int> EndBeforeToolkit(const std::vector<std::string>& args);

} // namespace vorda
