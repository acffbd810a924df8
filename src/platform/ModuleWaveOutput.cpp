#include "platform/ModuleWaveOutput.h"

#include "platform/PrivateModules.h"
#include "platform/SoundModule.h"

namespace vorda {

std::vector<std::string> SoundModulePlaces(const std::string& programFolder) {
    return PrivateModulePlaces(programFolder, kSoundModuleFileName);
}

ModuleWaveOutput::ModuleWaveOutput(std::vector<std::string> places)
    : places_(std::move(places)) {}

ModuleWaveOutput::~ModuleWaveOutput() = default;

void ModuleWaveOutput::Start(const std::string& path) {
    if (!tried_) {
        tried_ = true;
        std::string place;
        if (auto* create = reinterpret_cast<CreateWaveOutputFunction*>(
                LoadPrivateModuleEntry(places_, kSoundModuleEntry, &place))) {
            output_.reset(create());
            if (output_)
                loaded_ = place;
        }
    }
    if (output_)
        output_->Start(path);
}

void ModuleWaveOutput::Stop() {
    if (output_)
        output_->Stop();
}

} // namespace vorda
