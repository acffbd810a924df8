#include "platform/ModuleWaveOutput.h"
#include "platform/WaveBytes.h"
#include "support/QtTestApp.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vorda {

namespace fs = std::filesystem;

namespace {

const char* const kSound = VORDA_SOURCE_DIR "/data/alarm1.wav";

class ModuleWaveOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root = ProcessTempDir("vorda-soundmodule-test");
        fs::remove_all(Root);
        fs::create_directories(Root);
    }
    void TearDown() override { fs::remove_all(Root); }

    fs::path Root;
};

// Each layout the program may find itself in, each in a folder of its own (a loaded module
// stays loaded, and a second load of the same path would just return it): the module is
// loaded from the first place that holds one that loads; with none, sounds start and stop
// silently.
TEST_F(ModuleWaveOutputTest, LoadsTheModuleFromTheFirstPlaceThatHoldsOneThatLoads) {
    TestApp();
    enum Content { Nothing, Module, Text };
    enum Place { None, Installed, BesideTheProgram };
    struct Case {
        const char* Name;
        Content AtInstalled;
        Content AtBesideTheProgram;
        Place Expected;
    };
    const Case cases[] = {
        {"no module", Nothing, Nothing, None},
        {"installed layout", Module, Nothing, Installed},
        {"build tree", Nothing, Module, BesideTheProgram},
        {"broken installed, good beside", Text, Module, BesideTheProgram},
        {"only broken files", Text, Text, None},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path bin = Root / std::to_string(++number) / "bin";
        const fs::path places[] = {{}, bin.parent_path() / "lib" / "vorda" / "vorda-sound.so", bin / "vorda-sound.so"};
        fs::create_directories(places[Installed].parent_path());
        fs::create_directories(bin);
        for (const auto& [content, place] :
             {std::pair{c.AtInstalled, Installed}, {c.AtBesideTheProgram, BesideTheProgram}}) {
            if (content == Module)
                fs::copy_file(VORDA_SOUND_MODULE, places[place]);
            else if (content == Text)
                std::ofstream(places[place]) << "not a library\n";
        }
        ModuleWaveOutput output(SoundModulePlaces(bin.string()));
        output.Stop(); // before any start: nothing to stop, nothing loaded
        EXPECT_TRUE(output.LoadedModule().empty());
        output.Start(kSound);
        output.Stop();
        EXPECT_EQ(fs::path(output.LoadedModule()).lexically_normal(), places[c.Expected].lexically_normal());
    }
}

// Whatever audio the machine has (often none here: a null device), the module's output
// starts, replaces and stops sounds without an error escaping.
TEST_F(ModuleWaveOutputTest, TheModulesOutputStartsReplacesAndStopsSounds) {
    TestApp();
    const fs::path other = Root / "short.wav";
    const std::vector<std::uint8_t> bytes = WaveBytes::Pcm(1, 24, 64).Bytes;
    std::ofstream(other, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ModuleWaveOutput output({VORDA_SOUND_MODULE});
    output.Start(kSound);
    ASSERT_EQ(output.LoadedModule(), VORDA_SOUND_MODULE);
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 200)
        QCoreApplication::processEvents();
    output.Start(other.string());
    output.Start((Root / "missing.wav").string());
    output.Stop();
    QCoreApplication::processEvents();
}

} // namespace

} // namespace vorda
