/*
 * Checks what an update check is offered, first in the verdict function alone and then through the
 * running service. The service tests publish signed files into a release folder, ask over loopback
 * as a client does, and read the reply with the client's parser and signature checks. A key pair
 * made for each test ties both ends together: the private half signs what is published, the public
 * half verifies the replies. The first releases must be published before the service starts; later
 * ones arrive while it runs, so it has to notice the change.
 */
#include "update/ReleaseFolder.h"

#include "net/HttpRequest.h"
#include "online/ReleaseCheck.h"
#include "online/ReleaseSignature.h"
#include "online/UpdateReply.h"
#include "support/SettingsService.h"

#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;

namespace {

TEST(ReleaseFolder, VerdictOffersTheNewerProgramFirstThenTheCities) {
    ReleaseOffer offer;
    offer.Program =
        ReleaseFile{"1.90", 4, std::string(128, 'a'), "RELEASE program 1.90 ...\n", std::string(128, 'c'), {}};
    offer.Cities =
        ReleaseFile{"2026001", 11, std::string(128, 'b'), "RELEASE cities 2026001 ...\n", std::string(128, 'd'), {}};
    // Puts the version in angle brackets where the file's bytes would be sent, so one string shows
    // the order of head, file and tail.
    const auto text = [](const VerdictReply& reply) {
        return reply.Head + (reply.File ? "<" + reply.File->Version + ">" : "") + reply.Tail;
    };
    // Both the program and the cities are newer than this client's, and only the program is
    // offered. The cities come once the client reports 1.90, as the next check shows.
    EXPECT_EQ(text(UpdateVerdict(offer, "1.89", "2025002")), "FILE 4 " + std::string(128, 'a') + "\n<1.90>" +
                                                                 "RELEASE program 1.90 ...\n" + std::string(128, 'c') +
                                                                 "\n");
    EXPECT_EQ(text(UpdateVerdict(offer, "1.90", "2025002")), "DATA 11 " + std::string(128, 'b') + "\n<2026001>" +
                                                                 "RELEASE cities 2026001 ...\n" +
                                                                 std::string(128, 'd') + "\n");
    EXPECT_EQ(text(UpdateVerdict(offer, "1.90", "2026001")), "OK\n");
    // A client ahead of the folder is not offered an older release.
    EXPECT_EQ(text(UpdateVerdict(offer, "1.91", "2026002")), "OK\n");
    EXPECT_EQ(text(UpdateVerdict(ReleaseOffer{}, "1.0", "0")), "OK\n");

    // A client that takes no packages: the cities first, then the program named without its package.
    const bool noPackages = false;
    // Without packages the program no longer comes first, so 1.89 gets the very reply that a
    // client with the current program gets: the cities.
    EXPECT_EQ(text(UpdateVerdict(offer, "1.89", "2025002", noPackages)), text(UpdateVerdict(offer, "1.90", "2025002")));
    EXPECT_EQ(text(UpdateVerdict(offer, "1.89", "2026001", noPackages)),
              "NEWER\nRELEASE program 1.90 ...\n" + std::string(128, 'c') + "\n");
    EXPECT_EQ(text(UpdateVerdict(offer, "1.90", "2026001", noPackages)), "OK\n");
}

// The stream is a temporary, closed at the end of the statement, so the whole file is on disk
// before a tool reads it. Binary mode keeps the bytes as given.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A reply and what it reads as (the payload points into the text).
struct Answer {
    // Def is read from the member Text, not from the parameter, which has been moved from by then.
    // Members are initialised in the order of their declaration, so Text must stay declared before
    // Def.
    explicit Answer(std::string text)
        : Text(std::move(text))
        , Def(ReadUpdateReply(Text)) {}
    // A copy's Def would still point into the text of the original. This also rules out moves;
    // Check can return an Answer because it is built directly in the caller's variable.
    Answer(const Answer&) = delete;
    const std::string Text;
    const UpdateReplyDef Def;
};

// Bytes read by a process so far (its "rchar": files and sockets alike).
unsigned long long BytesRead(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    unsigned long long value = 0;
    // Each line is a name with a colon and a number, so reading pairs walks through the file. If
    // it cannot be opened the loop never runs and 0 is returned.
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// The built service answers the update check from a release folder published with the release tools.
class UpdateServiceTest : public ::testing::Test {
protected:
    // The process number keeps test programs that run at the same time out of each other's folder.
    fs::path Folder = fs::path(testing::TempDir()) / ("vorda-update-service-" + std::to_string(::getpid()));
    fs::path Releases = Folder / "releases";
    std::string Tools = std::string(VORDA_SOURCE_DIR) + "/tools";
    std::string PublicKey;
    SettingsService Service;

    void SetUp() override {
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        // The tool writes the private key to key.pem and prints the public one in hex, 64 digits
        // for the 32 bytes asserted below. A tool that failed to run is caught by that assertion.
        PublicKey =
            ReleaseSignature::FromHex(ShellOutput(Tools + "/release/sign --new-key " + (Folder / "key.pem").string()));
        ASSERT_EQ(PublicKey.size(), 32u);
        ReleaseSignature::SetPublicKeyForTests(PublicKey);
        Write(Folder / "cities.dat", "dt 2026001\ncn \"Europe\"\n");
        // The length has to be given because the text contains a NUL: 8 and 13 characters, the
        // written NUL and the literal's own closing one make 23. Without it the string would end
        // after 21.
        Write(Folder / "vorda.deb", std::string("!<arch>\ndebian-binary\0", 23));
        ShellOutput(Tools + "/cities/publish " + Releases.string() + " " + (Folder / "key.pem").string() + " " +
                    (Folder / "cities.dat").string());
        PublishPackage(Folder / "vorda.deb", "1.90");
        ASSERT_TRUE(Service.Start({"--db", (Folder / "service.sqlite").string()}, Folder.string(),
                                  {"--releases", Releases.string()}))
            << Service.Error();
    }
    void TearDown() override {
        Service.Stop();
        // The key is set for the whole process, so it is cleared again for the tests that follow.
        ReleaseSignature::SetPublicKeyForTests("");
        fs::remove_all(Folder);
    }

    void PublishPackage(const fs::path& package, const std::string& version) const {
        ShellOutput(Tools + "/release/publish " + Releases.string() + " " + (Folder / "key.pem").string() +
                    " --package " + package.string() + " " + version + " >/dev/null");
    }

    // Sends one update check as a client with this program version and this cities version would,
    // and keeps the whole reply together with its parsed form.
    Answer Check(const std::string& version, int cities, bool takesPackages = true) const {
        HttpRequestDef request = UpdateRequest("http://" + Service.HostPort(),
                                               UpdateTarget(version, "install id", "", cities, takesPackages));
        return Answer(LoopbackExchange(Service.Port(), BuildRequest(request, RequestForm::Origin, {}, "test")));
    }
};

TEST_F(UpdateServiceTest, OlderClientsGetSignedFilesAndCurrentOnesAreToldOk) {
    const Answer program = Check("1.89", 2025002);
    ASSERT_EQ(program.Def.Result, UpdateReplyDef::Verdict::NewProgram) << program.Def.VerdictLine;
    EXPECT_EQ(program.Def.Payload, std::string("!<arch>\ndebian-binary\0", 23));
    // Earlier builds check the file's own signature; this one checks its release line.
    EXPECT_TRUE(ReleaseSignature::Verify(PublicKey, program.Def.Payload, program.Def.Signature));
    // The client's own versions are passed in because a genuine signature is not enough: the
    // release must also be newer than what the client has.
    EXPECT_EQ(CheckRelease(program.Def, PublicKey, {"1.89", 2025002}), ReleaseCheck::Genuine);

    const Answer cities = Check("1.90", 2025002);
    ASSERT_EQ(cities.Def.Result, UpdateReplyDef::Verdict::NewCities) << cities.Def.VerdictLine;
    EXPECT_EQ(cities.Def.Payload, "dt 2026001\ncn \"Europe\"\n");
    EXPECT_TRUE(ReleaseSignature::Verify(PublicKey, cities.Def.Payload, cities.Def.Signature));
    EXPECT_EQ(CheckRelease(cities.Def, PublicKey, {"1.90", 2025002}), ReleaseCheck::Genuine);

    EXPECT_EQ(Check("1.90", 2026001).Def.Result, UpdateReplyDef::Verdict::UpToDate);
}

TEST_F(UpdateServiceTest, AReleaseWithoutItsSignaturesIsNeverOffered) {
    // The program loses the signature of its file and the cities lose that of their release line,
    // so each kind of signature is shown to be required. The client is older than both releases,
    // which leaves the missing signatures as the only reason for "up to date".
    fs::remove(Releases / "program" / "vorda.deb.sig");
    fs::remove(Releases / "cities" / "release.sig");
    EXPECT_EQ(Check("1.0", 1).Def.Result, UpdateReplyDef::Verdict::UpToDate);
}

TEST_F(UpdateServiceTest, UpToDateChecksDoNotReadThePackage) {
    const std::string package(4 * 1024 * 1024, 'p');
    Write(Folder / "big.deb", package);
    PublishPackage(Folder / "big.deb", "1.91");
    // This check takes the cost of reading the new release, so that the counter below starts after
    // it.
    const Answer first = Check("1.0", 1); // the folder changed: read again, and the package sent once
    ASSERT_EQ(first.Def.Result, UpdateReplyDef::Verdict::NewProgram);
    EXPECT_EQ(first.Def.Payload, package);

    const unsigned long long before = BytesRead(Service.Pid());
    // Zero would mean that the counter could not be read, and the difference below would then
    // prove nothing.
    ASSERT_GT(before, 0u);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Check("1.91", 2026001).Def.Result, UpdateReplyDef::Verdict::UpToDate);
    // The counter includes the ten requests from the sockets, which are tiny beside 4 MiB, while
    // reading the package even once would pass the bound.
    EXPECT_LT(BytesRead(Service.Pid()) - before, package.size())
        << "the package was read for clients that are up to date";
}

// A distribution's build asks for no package: it is told of the new program by its signed release
// line, and the service never reads the package for it.
TEST_F(UpdateServiceTest, ClientsThatTakeNoPackagesGetTheCitiesThenTheSignedNameOfTheProgram) {
    const std::string package(4 * 1024 * 1024, 'p');
    Write(Folder / "big.deb", package);
    PublishPackage(Folder / "big.deb", "1.91");
    ASSERT_EQ(Check("1.0", 1).Def.Result, UpdateReplyDef::Verdict::NewProgram); // the folder is read again

    const Answer cities = Check("1.89", 2025002, false);
    ASSERT_EQ(cities.Def.Result, UpdateReplyDef::Verdict::NewCities) << cities.Def.VerdictLine;
    EXPECT_EQ(CheckRelease(cities.Def, PublicKey, {"1.89", 2025002}), ReleaseCheck::Genuine);

    const unsigned long long before = BytesRead(Service.Pid());
    for (int i = 0; i < 10; ++i) {
        const Answer newer = Check("1.89", 2026001, false);
        ASSERT_EQ(newer.Def.Result, UpdateReplyDef::Verdict::NewerProgram) << newer.Def.VerdictLine;
        EXPECT_TRUE(newer.Def.Payload.empty());
        EXPECT_EQ(CheckRelease(newer.Def, PublicKey, {"1.89", 2026001}), ReleaseCheck::Genuine);
        // The same reply judged for a client that already has 1.91: the signature still holds, but
        // the release is not newer.
        EXPECT_EQ(CheckRelease(newer.Def, PublicKey, {"1.91", 2026001}), ReleaseCheck::NotNewer);
    }
    EXPECT_LT(BytesRead(Service.Pid()) - before, package.size()) << "the package was read for them";
    EXPECT_EQ(Check("1.91", 2026001, false).Def.Result, UpdateReplyDef::Verdict::UpToDate);
}

// Clients checking while releases are published get the old release or the new one, whole.
TEST_F(UpdateServiceTest, ChecksDuringPublishesNeverMixTwoReleases) {
    constexpr int Publishers = 2;
    constexpr int PublishesEach = 12;
    constexpr int Checkers = 4;
    // Counts the publishers still at work; the checkers go on until it reaches zero.
    std::atomic<int> publishing = Publishers;
    std::vector<std::thread> publishers;
    for (int p = 0; p < Publishers; ++p)
        publishers.emplace_back([&, p] {
            for (int i = 0; i < PublishesEach; ++i) {
                // Publisher 0 uses the numbers 0 to 11 and publisher 1 uses 100 to 111, so no two
                // packages share a file name or a version.
                const std::string name = std::to_string(p * 100 + i);
                const fs::path package = Folder / ("package-" + name + ".deb");
                // The letter differs between the rounds of one publisher and the number between
                // the publishers. All contents are therefore different, and a signature from one
                // release cannot fit the file of another.
                Write(package, std::string(256 * 1024, static_cast<char>('a' + i)) + name);
                PublishPackage(package, "2." + name);
            }
            --publishing;
        });
    std::atomic<int> replies = 0, mixed = 0, notGenuine = 0;
    std::mutex seenLock;
    std::set<std::string> versions;
    std::vector<std::thread> checkers;
    for (int t = 0; t < Checkers; ++t)
        checkers.emplace_back([&] {
            // The upper bound ends the loop even if a publisher never finishes its count.
            for (int n = 0; n < 2000 && publishing > 0; ++n) {
                const Answer answer = Check("1.0", 1);
                ++replies;
                // Verify ties the file to its own signature and CheckRelease ties it to the
                // release line. They are counted apart, so a failure shows which two parts came
                // from different releases.
                if (!ReleaseSignature::Verify(PublicKey, answer.Def.Payload, answer.Def.Signature))
                    ++mixed;
                if (CheckRelease(answer.Def, PublicKey, {"1.89", 1}) != ReleaseCheck::Genuine)
                    ++notGenuine;
                // The counters are atomic, but the set is not, so the checkers take turns to
                // insert.
                std::lock_guard<std::mutex> hold(seenLock);
                versions.insert(std::string(answer.Def.ReleaseLine));
            }
        });
    // The threads use local variables by reference, so all of them are joined before the results
    // are read and before the test returns.
    for (std::thread& publisher : publishers)
        publisher.join();
    for (std::thread& checker : checkers)
        checker.join();
    EXPECT_GT(replies, Checkers);
    // The release from before the publishes and the last one could account for two lines; a third
    // must have been seen in between.
    EXPECT_GT(versions.size(), 2u) << "the checks did not overlap the publishes";
    EXPECT_EQ(mixed, 0) << "of " << replies << " replies, file and signature from different releases";
    EXPECT_EQ(notGenuine, 0) << "of " << replies << " replies, release line and file disagree";
    int units = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(Releases))
        units += entry.is_directory() && !entry.is_symlink();
    EXPECT_EQ(units, 2) << "one folder per kind is left after the publishes";
}

} // namespace

} // namespace vorda
