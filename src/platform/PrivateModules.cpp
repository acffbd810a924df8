#include "platform/PrivateModules.h"

#include <dlfcn.h>

#include <filesystem>

namespace vorda {

std::vector<std::string> PrivateModulePlaces(const std::string& programFolder, const std::string& fileName) {
    // An empty folder would make both paths relative, and so looked up from the current directory.
    if (programFolder.empty())
        return {};
    const std::filesystem::path folder(programFolder);
    return {(folder.parent_path() / "lib" / "vorda" / fileName).string(), (folder / fileName).string()};
}

void* LoadPrivateModuleEntry(const std::vector<std::string>& places, const char* entry, std::string* loaded) {
    for (const std::string& place : places) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(place, error))
            continue;
        // RTLD_NOW resolves all functions here, so a module with a missing dependency fails now
        // and the next place gets its turn, instead of failing at a later call.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            dlerror();
            continue;
        }
        if (void* function = dlsym(module, entry); function != nullptr) {
            if (loaded != nullptr)
                *loaded = place;
            return function;
        }
        dlclose(module);
    }
    return nullptr;
}

} // namespace vorda
