#include "platform/ModuleWaveOutput.h"

#include "platform/PrivateModules.h"
#include "platform/SoundModule.h"

namespace vorda {

std::vector<std::string> SoundModulePlaces(const std::string& programFolder) {
    return PrivateModulePlaces(programFolder, kSoundModuleFileName);
}

ModuleWaveOutput::ModuleWaveOutput(std::vector<std::string> places)
    : Places(std::move(places)) {}

ModuleWaveOutput::~ModuleWaveOutput() = default;

void ModuleWaveOutput::Start(const std::string& path) {
    if (!Tried) {
        Tried = true;
        std::string place;
        if (auto* create = reinterpret_cast<CreateWaveOutputFunction*>(
                LoadPrivateModuleEntry(Places, kSoundModuleEntry, &place))) {
            Output.reset(create());
            if (Output)
                Loaded = place;
        }
    }
    if (Output)
        Output->Start(path);
}

void ModuleWaveOutput::Stop() {
    if (Output)
        Output->Stop();
}

} // namespace vorda
