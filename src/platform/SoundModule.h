#pragma once

// The one entry point of the sound module "vorda-sound.so", which holds the
// output to the audio device. The program links no audio library: the module
// is loaded when the first sound starts (ModuleWaveOutput).

#include "platform/WavePlayer.h"

namespace vorda {

// A new output; the caller owns it and deletes it through WaveOutput's virtual destructor.
extern "C" {
using CreateWaveOutputFunction = WaveOutput*();
}

inline constexpr const char* kSoundModuleEntry = "VordaCreateWaveOutput";
inline constexpr const char* kSoundModuleFileName = "vorda-sound.so";

} // namespace vorda
