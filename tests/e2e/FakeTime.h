#pragma once

// libfaketime for a program the test starts: the clock it reads is the test's.

#include <filesystem>
#include <string>

namespace vorda {

// The multi-threaded libfaketime of the machine's architecture, as Debian installs it; empty when it is not.
inline std::string FakeTimeLibrary() {
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib")) {
        const std::filesystem::path library = entry.path() / "faketime" / "libfaketimeMT.so.1";
        if (std::filesystem::exists(library))
            return library.string();
    }
    return {};
}

} // namespace vorda
