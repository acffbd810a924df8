/*
 * Hands complete HTTP replies to ApplyUpdateReply, without a network, and checks the reported
 * result, the files in the data folder and the city database in use afterwards. Reply builds the
 * text from a word, the file's bytes and a raw signature; Apply passes it on with the data folder
 * and the test's public key. Because the signature is an argument of its own, a test can pair a
 * file with a signature that does not belong to it. The city table is shared by the process, so
 * SetUp loads a one-city database that a refused update must leave in use.
 */
#include "online/UpdateInstall.h"
#include "online/ReleaseSignature.h"

#include "base/Tokens.h"
#include "timezone/CityDatabase.h"

#include "support/TestReleaseKey.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode and the raw buffer copy keep NUL and newline bytes unchanged, as the package
// comparison needs. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class UpdateInstallTest : public ::testing::Test {
protected:
    fs::path Folder = fs::path(testing::TempDir()) / ("vorda-update-install-" + std::to_string(::getpid()));
    TestReleaseKey Key;

    void SetUp() override {
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        // The database the program started with, from the shipped folder.
        fs::create_directories(Folder / "share");
        std::ofstream(Folder / "share" / "cities.dat") << "dt 1\nct 0 \"Old Town\" 1 0 0 0 0 0 0 0 0\n";
        LoadCities((Folder / "share" / "cities.dat").string());
        // Kept apart from share and empty at the start, so the refusal test can take any entry in
        // it as written by the update.
        fs::create_directories(Folder / "data");
    }
    void TearDown() override {
        fs::remove_all(Folder);
        LoadCities(std::string());
    }

    std::string Signature(std::string_view data) const { return Key.Sign(data); }
    // The count is the file's true size and the signature is written as hex: "deb" with a 64-byte
    // signature gives FILE 3, 128 digits, a newline and the three bytes.
    std::string Reply(const std::string& word, const std::string& file, const std::string& signature) {
        return "HTTP/1.0 200 OK\r\n\r\n" + word + " " + std::to_string(file.size()) + " " +
               TestReleaseKey::Hex(signature) + "\n" + file;
    }
    UpdateResult Apply(const std::string& reply) {
        return ApplyUpdateReply(reply, (Folder / "data").string(), Key.PublicKey());
    }
};

const std::string kNewCities = "dt 2026001\nct 0 \"New Town\" 2 0 0 0 0 0 0 0 0\nct 0 \"Port\" 3 0 0 0 0 0 0 0 0\n";

TEST_F(UpdateInstallTest, SignedCityDatabaseIsWrittenAndLoaded) {
    UpdateResult result = Apply(Reply("DATA", kNewCities, Signature(kNewCities)));
    EXPECT_EQ(result.Status, "New Cities Data");
    EXPECT_TRUE(result.CitiesReloaded);
    EXPECT_EQ(ReadAll(Folder / "data" / "cities.dat"), kNewCities);
    EXPECT_EQ(CityDatabaseVersion, 2026001);
    ASSERT_EQ(CityCount(), 2);
    EXPECT_EQ(Cities[0].Name, "New Town");
    EXPECT_EQ(LoadedCitiesFile(), (Folder / "data" / "cities.dat").string());
}

TEST_F(UpdateInstallTest, RefusedFilesLeaveNothingWrittenAndTheOldCitiesInUse) {
    // The city record stops after three of its nine numbers. It is signed as it stands, so the
    // signature passes and the refusal has to come from reading the cities.
    const std::string truncated = "dt 2026001\nct 0 \"New Town\" 2 0 0";
    std::string flipped = kNewCities;
    // Turns version 2026001 into 2036001. The file stays well formed, so only the signature gives
    // the change away.
    flipped[5] ^= 1;
    const struct {
        const char* name;
        std::string reply;
        std::string status;
    } cases[] = {
        {"signature by another key", Reply("DATA", kNewCities, std::string(64, 'x')), kNotSignedText},
        {"one byte flipped", Reply("DATA", flipped, Signature(kNewCities)), kNotSignedText},
        {"no signature", "HTTP/1.0 200 OK\r\n\r\nDATA " + std::to_string(kNewCities.size()) + "\n" + kNewCities,
         kNotSignedText},
        {"signed but cut off", Reply("DATA", truncated, Signature(truncated)),
         "Error: The new city database is incomplete"},
        {"no city at all", Reply("DATA", "dt 5\n", Signature("dt 5\n")), "Error: The new city database is incomplete"},
        {"fewer bytes than announced",
         "HTTP/1.0 200 OK\r\n\r\nDATA 500 " + TestReleaseKey::Hex(Signature(kNewCities)) + "\n" + kNewCities,
         "Error: The reply ended after " + std::to_string(kNewCities.size()) + " of 500 bytes"},
        {"program signed by another key", Reply("FILE", "deb", std::string(64, 'y')), kNotSignedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is reset between cases, so a file left by one of them would also fail those that
        // follow.
        UpdateResult result = Apply(c.reply);
        EXPECT_EQ(result.Status, c.status);
        EXPECT_FALSE(result.CitiesReloaded);
        EXPECT_TRUE(result.OpenPath.empty());
        EXPECT_TRUE(fs::is_empty(Folder / "data")) << "nothing written";
        EXPECT_EQ(CityCount(), 1);
        EXPECT_EQ(Cities[0].Name, "Old Town");
    }
}

TEST_F(UpdateInstallTest, SignedPackageIsSavedAsDebForTheOpenAction) {
    // The explicit length keeps the bytes from the NUL on: 8 characters of text and 3 control
    // bytes make 11.
    const std::string package("!<arch>\n\0\1\2", 11);
    UpdateResult result = Apply(Reply("FILE", package, Signature(package)));
    EXPECT_EQ(result.Status, "New Executable");
    EXPECT_EQ(result.OpenPath, (Folder / "data" / "update.deb").string());
    EXPECT_EQ(ReadAll(Folder / "data" / "update.deb"), package);
}

TEST_F(UpdateInstallTest, TextVerdicts) {
    EXPECT_EQ(Apply("HTTP/1.0 200 OK\r\n\r\nOK\n").Status, "No updates available");
    // The verdict word is matched with its case, so a lower-case ok is no verdict.
    EXPECT_EQ(Apply("HTTP/1.0 200 OK\r\n\r\nok\n").Status, "An error occurred");
    UpdateResult debug = Apply("HTTP/1.0 200 OK\r\n\r\nDEBUG all well\n");
    EXPECT_EQ(debug.Status, "");
    EXPECT_EQ(debug.DebugText, "DEBUG all well\n");
}

} // namespace
