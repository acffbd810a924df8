/*
 * Checks how an update offer is chosen and delivered. The first tests call CompareVersions and
 * UpdateVerdict directly with handmade values; the fixture then publishes a real release folder,
 * starts the service on it and sends requests over loopback. The order in SetUp matters: the key
 * is made first because both publish tools sign with it, and the service starts last. The public
 * key is state shared by the whole process, so TearDown clears it again.
 */
#include "update/ReleaseFolder.h"

#include "net/HttpRequest.h"
#include "online/ReleaseSignature.h"
#include "online/UpdateReply.h"
#include "support/SettingsService.h"

#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(ReleaseFolder, VersionsCompareByNumberPerPart) {
    // Parts are compared as numbers: 90 is less than 100, so "1.90" comes before "1.100", although
    // text order says the opposite. A further part makes a version newer, and an empty version
    // equals "0".
    const struct {
        const char *a, *b;
        int order;
    } cases[] = {{"1.89", "1.90", -1},   {"1.90", "1.100", -1}, {"1.89", "1.89", 0}, {"2", "1.99", 1},
                 {"1.89", "1.89.1", -1}, {"", "0", 0},          {"x", "1", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order);
        // Swapping the arguments must negate the result, which also holds the function to exactly
        // -1, 0 and 1 for these cases.
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.order);
    }
}

TEST(ReleaseFolder, VerdictOffersTheNewerProgramFirstThenTheCities) {
    ReleaseOffer offer;
    offer.Version = "1.90";
    // The verdict line gives the payload length in bytes: "deb!" makes "FILE 4", and "dt 2026001"
    // with its line feed makes "DATA 11". The signature follows as 128 hex digits.
    offer.Package = ReleaseFile{"deb!", std::string(128, 'a')};
    offer.CitiesVersion = 2026001;
    offer.Cities = ReleaseFile{"dt 2026001\n", std::string(128, 'b')};
    // Both the program and the cities are out of date here, and only the program is sent; the
    // cities have to wait for a later check.
    EXPECT_EQ(UpdateVerdict(offer, "1.89", "2025002"), "FILE 4 " + std::string(128, 'a') + "\ndeb!");
    EXPECT_EQ(UpdateVerdict(offer, "1.90", "2025002"), "DATA 11 " + std::string(128, 'b') + "\ndt 2026001\n");
    EXPECT_EQ(UpdateVerdict(offer, "1.90", "2026001"), "OK\n");
    // A client newer than the offer is never sent back to the older files.
    EXPECT_EQ(UpdateVerdict(offer, "1.91", "2026002"), "OK\n");
    EXPECT_EQ(UpdateVerdict(ReleaseOffer{}, "1.0", "0"), "OK\n");
}

void Write(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next step runs a tool on it.
    std::ofstream(path, std::ios::binary) << text;
}

// The built service answers the update check from a release folder published with the release tools.
class UpdateServiceTest : public ::testing::Test {
protected:
    // The process ID keeps test runs that share one temporary folder apart.
    fs::path Folder = fs::path(testing::TempDir()) / ("vorda-update-service-" + std::to_string(::getpid()));
    fs::path Releases = Folder / "releases";
    std::string Tools = std::string(VORDA_SOURCE_DIR) + "/tools";
    std::string PublicKey;
    SettingsService Service;

    void SetUp() override {
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        PublicKey =
            ReleaseSignature::FromHex(ShellOutput(Tools + "/release/sign --new-key " + (Folder / "key.pem").string()));
        ASSERT_EQ(PublicKey.size(), 32u);
        ReleaseSignature::SetPublicKeyForTests(PublicKey);
        Write(Folder / "cities.dat", "dt 2026001\ncn \"Europe\"\n");
        // The length is given because the text contains a NUL, where a plain C string would end: 8
        // bytes up to the line feed, 13 for "debian-binary", the written NUL and the literal's own
        // final one make 23.
        Write(Folder / "vorda.deb", std::string("!<arch>\ndebian-binary\0", 23));
        ShellOutput(Tools + "/cities/publish " + Releases.string() + " " + (Folder / "key.pem").string() + " " +
                    (Folder / "cities.dat").string());
        ShellOutput(Tools + "/release/publish " + Releases.string() + " " + (Folder / "key.pem").string() +
                    " --package " + (Folder / "vorda.deb").string() + " 1.90");
        ASSERT_TRUE(Service.Start({"--db", (Folder / "service.sqlite").string()}, Folder.string(),
                                  {"--releases", Releases.string()}))
            << Service.Error();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a failed assertion in SetUp, so this can run
        // without a started service. The service is stopped before its folder is deleted.
        Service.Stop();
        ReleaseSignature::SetPublicKeyForTests("");
        fs::remove_all(Folder);
    }

    UpdateReplyDef Check(const std::string& version, int cities) {
        HttpRequestDef request =
            UpdateRequest("http://" + Service.HostPort(), UpdateTarget(version, "install id", "", cities));
        return ReadUpdateReply(
            LoopbackExchange(Service.Port(), BuildRequest(request, RequestForm::Origin, {}, "test")));
    }
};

TEST_F(UpdateServiceTest, OlderClientsGetSignedFilesAndCurrentOnesAreToldOk) {
    UpdateReplyDef program = Check("1.89", 2025002);
    ASSERT_EQ(program.Result, UpdateReplyDef::Verdict::NewProgram) << program.VerdictLine;
    EXPECT_EQ(program.Payload, std::string("!<arch>\ndebian-binary\0", 23));
    EXPECT_TRUE(ReleaseSignature::Verify(ReleaseSignature::PublicKey(), program.Payload, program.Signature));

    UpdateReplyDef cities = Check("1.90", 2025002);
    ASSERT_EQ(cities.Result, UpdateReplyDef::Verdict::NewCities) << cities.VerdictLine;
    EXPECT_EQ(cities.Payload, "dt 2026001\ncn \"Europe\"\n");
    EXPECT_TRUE(ReleaseSignature::Verify(ReleaseSignature::PublicKey(), cities.Payload, cities.Signature));

    EXPECT_EQ(Check("1.90", 2026001).Result, UpdateReplyDef::Verdict::UpToDate);
}

TEST_F(UpdateServiceTest, AFileWithoutItsSignatureIsNeverOffered) {
    // The service is already running when the signatures go, so it must notice their absence at
    // the time of the check. Both are removed, since a signed city file would still be offered to
    // a client this old.
    fs::remove(Releases / "vorda.deb.sig");
    fs::remove(Releases / "cities.dat.sig");
    EXPECT_EQ(Check("1.0", 1).Result, UpdateReplyDef::Verdict::UpToDate);
}

} // namespace
