#pragma once

// Runs a shell command and returns what it printed, trailing newlines removed.

#include <cstdio>
#include <string>

namespace vorda {

inline std::string ShellOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (pipe)
        ::pclose(pipe);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

} // namespace vorda
