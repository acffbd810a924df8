#include "platform/WavePlayer.h"
#include "alarms/RecordingWaveOutput.h"
#include "platform/WaveBytes.h"
#include "support/QtTestApp.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vorda {

namespace {

class WavePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ProcessTempDir("vorda-waveplayer-test");
        std::filesystem::create_directories(dir_);
        Write("a.wav", WaveBytes::Pcm(1, 16, 64).bytes);
        Write("b.wav", WaveBytes::Pcm(2, 8, 64).bytes);
        Write("text.wav", {'h', 'e', 'l', 'l', 'o'});
    }
    void TearDown() override {
        WavePlayer::SetFileResolver(nullptr);
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    std::vector<std::string> calls_;
    WavePlayer player_{std::make_unique<RecordingWaveOutput>(calls_)};
};

TEST_F(WavePlayerTest, OpensAndPlaysAGoodFile) {
    player_.SetFileName(Path("a.wav"));
    ASSERT_TRUE(player_.Open());
    EXPECT_TRUE(player_.Play());
    EXPECT_EQ(calls_, (std::vector<std::string>{"start " + Path("a.wav")}));
}

TEST_F(WavePlayerTest, UnplayableNamesFailAtOpenAndPlayNothing) {
    for (const std::string& name : {std::string(), Path("text.wav"), Path("missing.wav"), dir_.string()}) {
        SCOPED_TRACE(name);
        player_.SetFileName(name);
        EXPECT_FALSE(player_.Open());
        EXPECT_FALSE(player_.IsOpen());
        EXPECT_FALSE(player_.Play());
    }
    EXPECT_TRUE(calls_.empty());
}

TEST_F(WavePlayerTest, OpeningAnotherFileEndsTheSoundPlaying) {
    player_.SetFileName(Path("a.wav"));
    ASSERT_TRUE(player_.Open());
    player_.Play();
    player_.SetFileName(Path("b.wav"));
    ASSERT_TRUE(player_.Open());
    player_.Play();
    // even a file that cannot be played closes the one before
    player_.SetFileName(Path("text.wav"));
    EXPECT_FALSE(player_.Open());
    EXPECT_EQ(calls_, (std::vector<std::string>{"start " + Path("a.wav"), "stop", "start " + Path("b.wav"), "stop"}));
}

TEST_F(WavePlayerTest, RelativeNamesGoThroughTheResolver) {
    WavePlayer::SetFileResolver([this](const std::string& name) { return name == "b.wav" ? Path("b.wav") : ""; });
    player_.SetFileName("b.wav");
    ASSERT_TRUE(player_.Open());
    player_.Play();
    EXPECT_EQ(calls_.back(), "start " + Path("b.wav"));
    player_.SetFileName("nowhere.wav");
    EXPECT_FALSE(player_.Open());
}

// The system output of a program whose folder holds no sound module (this test's):
// sounds start, are replaced and stop with nothing sounding and no error escaping.
TEST_F(WavePlayerTest, SystemOutputWithoutTheSoundModuleStartsAndStopsQuietly) {
    TestApp();
    WavePlayer player(CreateSystemWaveOutput());
    player.SetFileName(VORDA_SOURCE_DIR "/data/alarm1.wav");
    ASSERT_TRUE(player.Open());
    EXPECT_TRUE(player.Play());
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 200)
        QCoreApplication::processEvents();
    player.SetFileName(Path("a.wav"));
    EXPECT_TRUE(player.Open());
    EXPECT_TRUE(player.Play());
    player.Close();
    QCoreApplication::processEvents();
}

} // namespace

} // namespace vorda
