#include "platform/ModuleWaveOutput.h"

#include "platform/SoundModule.h"

#include <dlfcn.h>

#include <filesystem>

std::vector<std::string> SoundModulePlaces(const std::string& programFolder) {
    if (programFolder.empty())
        return {};
    const std::filesystem::path folder(programFolder);
    return {(folder.parent_path() / "lib" / "vorda" / kSoundModuleFileName).string(),
            (folder / kSoundModuleFileName).string()};
}

ModuleWaveOutput::ModuleWaveOutput(std::vector<std::string> places)
    : places_(std::move(places)) {}

// The module stays loaded for the rest of the process: Qt Multimedia keeps
// global state that must not be unmapped under it.
ModuleWaveOutput::~ModuleWaveOutput() = default;

void ModuleWaveOutput::Start(const std::string& path) {
    if (!tried_) {
        tried_ = true;
        for (const std::string& place : places_) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(place, error))
                continue;
            void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (module == nullptr) {
                dlerror();
                continue;
            }
            auto* create = reinterpret_cast<CreateWaveOutputFunction*>(dlsym(module, kSoundModuleEntry));
            if (create != nullptr)
                output_.reset(create());
            if (output_) {
                loaded_ = place;
                break;
            }
            dlclose(module);
        }
    }
    if (output_)
        output_->Start(path);
}

void ModuleWaveOutput::Stop() {
    if (output_)
        output_->Stop();
}
