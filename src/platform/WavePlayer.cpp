/*
 * Plays a chosen wave file through a WaveOutput. Open resolves the name, checks the file and keeps
 * its path in OpenPath; Play and Close act only when that path is set. A shared player is created
 * on first use.
 */
#include "platform/WavePlayer.h"

#include "platform/ModuleWaveOutput.h"
#include "platform/Paths.h"
#include "platform/WaveFile.h"

#include <QCoreApplication>

#include <filesystem>

namespace vorda {

namespace {

std::function<std::string(const std::string&)>& Resolver() {
    // Built on first call, so it is ready even for code that runs during static initialisation.
    static std::function<std::string(const std::string&)> resolver;
    return resolver;
}

std::unique_ptr<WavePlayer>& SharedInstance() {
    static std::unique_ptr<WavePlayer> player;
    return player;
}

std::string ResolvePath(const std::string& name) {
    if (name.empty() || std::filesystem::path(name).is_absolute() || !Resolver())
        return name;
    std::string found = Resolver()(name);
    // A name that the resolver does not find is tried as it stands.
    return found.empty() ? name : found;
}

} // namespace

std::unique_ptr<WaveOutput> CreateSystemWaveOutput() {
    return std::make_unique<ModuleWaveOutput>(SoundModulePlaces(ProgramFolder()));
}

WavePlayer::WavePlayer(std::unique_ptr<WaveOutput> output)
    : Output(std::move(output)) {}

WavePlayer::~WavePlayer() = default;

WavePlayer& WavePlayer::Shared() {
    std::unique_ptr<WavePlayer>& player = SharedInstance();
    if (!player) {
        player = std::make_unique<WavePlayer>(CreateSystemWaveOutput());
        // The sound output must go before the application object does.
        qAddPostRoutine([] { SharedInstance().reset(); });
    }
    return *player;
}

void WavePlayer::SetSharedOutput(std::unique_ptr<WaveOutput> output) {
    // Destroys the former shared player, so references got earlier from Shared become invalid. A
    // null output selects the system one.
    SharedInstance() = std::make_unique<WavePlayer>(output ? std::move(output) : CreateSystemWaveOutput());
}

void WavePlayer::SetFileResolver(std::function<std::string(const std::string&)> resolver) {
    Resolver() = std::move(resolver);
}

bool WavePlayer::Open() {
    // Closing first means that a failed Open leaves nothing to play.
    Close();
    const std::string path = ResolvePath(ChosenFileName);
    if (!ReadWaveFile(path))
        return false;
    OpenPath = path;
    return true;
}

bool WavePlayer::Play() {
    if (OpenPath.empty())
        return false;
    if (Output)
        Output->Start(OpenPath);
    // True says that a file is open; it is returned even without an output.
    return true;
}

void WavePlayer::Close() {
    if (!OpenPath.empty() && Output)
        Output->Stop();
    OpenPath.clear();
}

} // namespace vorda
