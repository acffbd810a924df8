#pragma once

// Files around the real program in an end-to-end test: what it wrote, and the
// stand-in for the desktop's open action that records what it was handed.

#include "support/ChildProcess.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorda {

// The whole file, or "" when there is none.
inline std::string FileText(const std::string& path) {
    return ChildProcess::ReadFile(path);
}

// Puts an `xdg-open` into folder/bin that appends each address it is given, one a line, to
// folder/opened.txt (the returned path). The program finds it first with PATH set to
// PathWithStandIns(folder).
inline std::string InstallOpenActionStandIn(const std::string& folder) {
    const std::string opened = folder + "/opened.txt";
    std::filesystem::create_directories(folder + "/bin");
    std::ofstream(folder + "/bin/xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << opened << "'\n";
    ::chmod((folder + "/bin/xdg-open").c_str(), 0755);
    return opened;
}

// The test's PATH with folder/bin in front.
inline std::string PathWithStandIns(const std::string& folder) {
    const char* path = std::getenv("PATH");
    return folder + "/bin:" + (path ? path : "/usr/bin:/bin");
}

} // namespace vorda
