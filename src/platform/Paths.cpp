#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vorda {

namespace fs = std::filesystem;

// Unset and empty variables look the same to callers, so an empty APPDATA falls through to the
// next choice.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

namespace {

std::vector<std::string> SearchFolders() {
    std::vector<std::string> folders{DataFolder()};
    const std::string program = ProgramFolder();
    if (!program.empty()) {
        // A program in /usr/bin gives /usr/share/vorda.
        folders.push_back((fs::path(program).parent_path() / "share" / "vorda").string());
        folders.push_back(program);
    }
#if defined(VORDA_SOURCE_DATA_DIR) && defined(VORDA_BUILD_DIR)
    // Only a program run from the build folder falls back to the source tree;
    // an installed one relies on its share folder.
    const std::string build = VORDA_BUILD_DIR;
    if (!program.empty() && program.compare(0, build.size(), build) == 0)
        folders.emplace_back(VORDA_SOURCE_DATA_DIR);
#endif
    return folders;
}

// The folder an XDG variable names, else homeFolder below HOME. A relative value is invalid and
// ignored, as the base directory rules say (it would name a folder below wherever the program
// happens to be started). No trailing slash.
std::string XdgFolder(const char* variable, const char* homeFolder) {
    std::string base = EnvOrEmpty(variable);
    if (!fs::path(base).is_absolute())
        base.clear();
    if (base.empty()) {
        const std::string home = EnvOrEmpty("HOME");
        base = (home.empty() ? std::string(".") : home) + "/" + homeFolder;
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

std::string DataFolder() {
    std::string base = EnvOrEmpty("APPDATA");
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return (base.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : base) + "/Vorda";
}

std::string CacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache") + "/vorda";
}

std::string ProgramFolder() {
    std::error_code error;
    // The link names the real executable, so a start through a symlink still finds the files
    // beside the program itself. On failure the result is empty and the search leaves the
    // program's folders out.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return exe.parent_path().string();
}

std::string FindDataFile(const std::string& name) {
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute())
        return {};
    // Compared part by part: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const fs::path& part : relative)
        if (part == "..")
            return {};
    for (const std::string& folder : SearchFolders()) {
        std::error_code error;
        const fs::path candidate = fs::path(folder) / name;
        // With the error code given, a folder that cannot be read counts as a miss and the search
        // goes on instead of throwing.
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

} // namespace vorda
