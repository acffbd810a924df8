/*
 * Drives a WavePlayer through SetFileName, Open, Play and Close, and checks what reaches its
 * output. The fixture's player reports starts and stops into Calls, so a test can compare the
 * order of sounds as a list of strings. SetUp writes two playable files and one that is only text
 * into a scratch folder. The last test builds a second player on the system output and needs the
 * Qt event loop as well.
 */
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
        Dir = ProcessTempDir("vorda-waveplayer-test");
        std::filesystem::create_directories(Dir);
        Write("a.wav", WaveBytes::Pcm(1, 16, 64).Bytes);
        Write("b.wav", WaveBytes::Pcm(2, 8, 64).Bytes);
        Write("text.wav", {'h', 'e', 'l', 'l', 'o'});
    }
    void TearDown() override {
        // The resolver is static and would outlive the test. The one set below captures the
        // fixture, so it has to go before the fixture does.
        WavePlayer::SetFileResolver(nullptr);
        std::filesystem::remove_all(Dir);
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(Dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    std::filesystem::path Dir;
    // Declared before Player because the output is built on it and still adds to it while the
    // tests run.
    std::vector<std::string> Calls;
    WavePlayer Player{std::make_unique<RecordingWaveOutput>(Calls)};
};

TEST_F(WavePlayerTest, OpensAndPlaysAGoodFile) {
    Player.SetFileName(Path("a.wav"));
    ASSERT_TRUE(Player.Open());
    EXPECT_TRUE(Player.Play());
    EXPECT_EQ(Calls, (std::vector<std::string>{"start " + Path("a.wav")}));
}

TEST_F(WavePlayerTest, UnplayableNamesFailAtOpenAndPlayNothing) {
    for (const std::string& name : {std::string(), Path("text.wav"), Path("missing.wav"), Dir.string()}) {
        SCOPED_TRACE(name);
        Player.SetFileName(name);
        EXPECT_FALSE(Player.Open());
        EXPECT_FALSE(Player.IsOpen());
        EXPECT_FALSE(Player.Play());
    }
    EXPECT_TRUE(Calls.empty());
}

TEST_F(WavePlayerTest, OpeningAnotherFileEndsTheSoundPlaying) {
    Player.SetFileName(Path("a.wav"));
    ASSERT_TRUE(Player.Open());
    Player.Play();
    Player.SetFileName(Path("b.wav"));
    ASSERT_TRUE(Player.Open());
    Player.Play();
    // even a file that cannot be played closes the one before
    Player.SetFileName(Path("text.wav"));
    EXPECT_FALSE(Player.Open());
    // Compared while Player still exists, so the last "stop" comes from the failed opening and not
    // from destruction.
    EXPECT_EQ(Calls, (std::vector<std::string>{"start " + Path("a.wav"), "stop", "start " + Path("b.wav"), "stop"}));
}

TEST_F(WavePlayerTest, RelativeNamesGoThroughTheResolver) {
    WavePlayer::SetFileResolver([this](const std::string& name) { return name == "b.wav" ? Path("b.wav") : ""; });
    Player.SetFileName("b.wav");
    ASSERT_TRUE(Player.Open());
    Player.Play();
    // The output receives the resolved path, not the bare name that was set.
    EXPECT_EQ(Calls.back(), "start " + Path("b.wav"));
    Player.SetFileName("nowhere.wav");
    EXPECT_FALSE(Player.Open());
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
    // Keeps events running for 200 ms, so that a failure reported through the event loop shows up
    // inside the test.
    while (wait.elapsed() < 200)
        QCoreApplication::processEvents();
    // There is no Close in between, so this opening has to replace the sound already started.
    player.SetFileName(Path("a.wav"));
    EXPECT_TRUE(player.Open());
    EXPECT_TRUE(player.Play());
    player.Close();
    QCoreApplication::processEvents();
}

} // namespace

} // namespace vorda
