/*
 * Checks the pieces of an update check: reading the server's reply, the release line and its
 * version numbers, the request target, the check schedule and the signature test. Most input is
 * built in memory; only the last test runs an outside program, the signing tool, in a temporary
 * folder. A parsed reply holds views into the text it was read from, so the tests keep that text
 * alive while they look at the result. The key override is state of the whole process and has to
 * be undone by the test that sets it.
 */
#include "online/UpdateReply.h"
#include "online/ReleaseHeader.h"
#include "online/ReleaseSignature.h"

#include "support/ShellOutput.h"
#include "support/TestReleaseKey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace vorda {

namespace {

using Verdict = UpdateReplyDef::Verdict;

// The empty line ends the header, so the body starts right after it, and the reader is handed the
// whole reply, header included.
std::string Reply(std::string_view body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + std::string(body);
}

TEST(UpdateReply, VerdictsAndCounts) {
    using namespace std::literals;
    // Body and Payload are std::string so that the row with a zero byte keeps its length: with the
    // s suffix "ab\0de" is five bytes, a, b, NUL, d, e, which matches the announced 5. As a plain
    // C string it would end after "ab".
    struct Case {
        std::string Body;
        Verdict Expected;
        std::string Payload;
    } cases[] = {
        {"OK\n", Verdict::UpToDate, ""},
        {"ok\n", Verdict::Unknown, ""},
        {"FILE 5\nabcde", Verdict::NewProgram, "abcde"},
        {"FILE 5\nabcdefgh", Verdict::NewProgram, "abcde"}, // nothing beyond the count
        {"FILE 5\nabcd", Verdict::Broken, ""},              // fewer bytes than announced
        {"DATA 5\nab\0de"s, Verdict::NewCities, "ab\0de"s},
        {"DATA x5\nabcde", Verdict::Broken, ""},
        {"DATA\n", Verdict::Broken, ""},
        {"DEBUG hello\n", Verdict::Debug, ""},
        {"garbage", Verdict::Unknown, ""},
        {"", Verdict::Unknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        // With a temporary passed straight to the reader, the payload comparison below would read
        // memory already given back.
        const std::string reply = Reply(c.Body); // the payload points into it
        UpdateReplyDef def = ReadUpdateReply(reply);
        EXPECT_EQ(def.Result, c.Expected);
        EXPECT_EQ(def.Payload, c.Payload);
        // An error text comes with a Broken verdict and with no other; an Unknown reply leaves it
        // empty too.
        EXPECT_EQ(def.ErrorText.empty(), c.Expected != Verdict::Broken);
    }
}

TEST(UpdateReply, SignatureIsTheSecondField) {
    // 128 hex digits make 64 bytes, so each pair "aa" becomes one byte 0xAA. The command line ends
    // in CR LF here, and neither character may slip into the signature or the three payload bytes.
    std::string hex(128, 'a');
    const std::string reply = Reply("DATA 3 " + hex + "\r\nxyz");
    UpdateReplyDef def = ReadUpdateReply(reply);
    EXPECT_EQ(def.Result, Verdict::NewCities);
    EXPECT_EQ(def.Payload, "xyz");
    EXPECT_EQ(def.Signature, std::string(64, '\xaa'));
    // The temporary reply lives until the end of this full expression, so the result may be read
    // here but not kept. A second field that is not hex yields an empty signature.
    EXPECT_TRUE(ReadUpdateReply(Reply("DATA 3 nothex\nxyz")).Signature.empty());
}

TEST(UpdateReply, TheReleaseLineAndItsSignatureFollowTheFile) {
    // The line keeps its line feed, because the same bytes are what ReadReleaseHeader accepts;
    // without the line feed it refuses them.
    const std::string line = "RELEASE cities 7 3 " + std::string(64, '0') + "\n";
    // The count of 3 ends the file after "xyz", and the release line starts at the very next byte
    // with no separator. The two signatures use different digits, a and b, so that swapping them
    // would show.
    const std::string reply = Reply("DATA 3 " + std::string(128, 'a') + "\nxyz" + line + std::string(128, 'b') + "\n");
    UpdateReplyDef def = ReadUpdateReply(reply);
    EXPECT_EQ(def.Payload, "xyz");
    EXPECT_EQ(def.ReleaseLine, line);
    EXPECT_EQ(def.ReleaseLineSignature, std::string(64, '\xbb'));
    // A reply that ends with the file is still valid; its release line is just empty.
    EXPECT_TRUE(ReadUpdateReply(Reply("DATA 3 " + std::string(128, 'a') + "\nxyz")).ReleaseLine.empty());
}

TEST(ReleaseHeader, ReadsOnlyAWholeWellFormedLine) {
    const std::string sha(64, 'e');
    const auto header = ReadReleaseHeader("RELEASE program 1.90 1234 " + sha + "\n");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Kind, "program");
    // The version stays text, so the final zero of "1.90" is kept.
    EXPECT_EQ(header->Version, "1.90");
    EXPECT_EQ(header->Size, 1234u);
    EXPECT_EQ(header->Sha256Hex, sha);
    // The rows without a remark cover a negative size, a hash of 63 digits, a hash in upper case
    // and a keyword in lower case.
    const std::string refused[] = {
        "RELEASE program 1.90 1234 " + sha,          // no line feed
        "RELEASE program 1.90 1234 " + sha + " x\n", // a word more
        "RELEASE font 1.90 1234 " + sha + "\n",      // no such kind
        "RELEASE cities 2026.1 12 " + sha + "\n",    // a dt number has no dots
        "RELEASE program 1..9 12 " + sha + "\n",     // or "1.", ".9", "v2"
        "RELEASE program v2 12 " + sha + "\n",
        "RELEASE program 1.90 -12 " + sha + "\n",
        "RELEASE program 1.90 12 " + sha.substr(1) + "\n",
        "RELEASE program 1.90 12 " + std::string(64, 'E') + "\n",
        "release program 1.90 12 " + sha + "\n",
    };
    for (const std::string& line : refused) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ReadReleaseHeader(line));
    }
}

// Parts are compared as numbers from the left: 1.90 comes before 1.100 because 90 < 100, though as
// text "9" sorts after "1". When one version runs out of parts, the longer 1.89.1 is the newer. An
// empty version equals "0", and one that is no number sorts below "1".
TEST(ReleaseHeader, VersionsCompareByNumberPerPart) {
    const struct {
        const char *A, *B;
        int Order;
    } cases[] = {{"1.89", "1.90", -1},   {"1.90", "1.100", -1}, {"1.89", "1.89", 0}, {"2", "1.99", 1},
                 {"1.89", "1.89.1", -1}, {"", "0", 0},          {"x", "1", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " vs " + c.B);
        EXPECT_EQ(CompareVersions(c.A, c.B), c.Order);
        // Swapping the arguments must negate the result exactly, so the function has to return -1,
        // 0 or 1 and not just any number of the right sign.
        EXPECT_EQ(CompareVersions(c.B, c.A), -c.Order);
    }
}

TEST(ReleaseSignature, Sha256OfKnownTexts) {
    EXPECT_EQ(TestReleaseKey::Hex(ReleaseSignature::Sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(TestReleaseKey::Hex(ReleaseSignature::Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(UpdateTarget, OddIdsCannotChangeTheRequest) {
    // An empty id still sends its parameter, as "rid=" with nothing behind it.
    EXPECT_EQ(UpdateTarget("1.89", "abc-123", "", 2025002), "/version/?ver=1.89&sid=abc-123&rid=&dat=2025002");
    // Unescaped, the "&" would begin another parameter and the CR LF would end the request line
    // and start a header of its own.
    EXPECT_EQ(UpdateTarget("1.89", "a b&rid=x", "line\r\nHost: evil", 1),
              "/version/?ver=1.89&sid=a%20b%26rid%3Dx&rid=line%0D%0AHost%3A%20evil&dat=1");
    // Encoding goes byte by byte, so a two-byte UTF-8 letter gives two escapes, and the percent
    // sign itself becomes %25.
    EXPECT_EQ(PercentEncode("\xC3\xA9/?#%"), "%C3%A9%2F%3F%23%25");
    EXPECT_EQ(UpdateTarget("1.89", "abc-123", "", 2025002, false),
              "/version/?ver=1.89&sid=abc-123&rid=&dat=2025002&pkg=0")
        << "a build that takes no packages says so";
}

TEST(UpdateSchedule, ZeroOrTenDayRule) {
    const DateTime now(46000.5);
    struct Case {
        // A due or past date leads to a check, and so does one 12 days ahead, while 2.125 days
        // ahead means waiting. In manual mode an overdue date clears the status instead of
        // checking; while busy, neither happens.
        bool Busy, Manual;
        DateTime Next;
        bool Check, Clear;
    } cases[] = {
        {false, false, now, true, false},      {false, false, now - 1, true, false},
        {false, false, now + 12, true, false}, {false, false, now + 2.125, false, false},
        {false, true, now - 1, false, true},   {true, false, now - 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Next - now);
        UpdateScheduleStep step = PlanUpdateCheck(c.Busy, c.Manual, c.Next, now);
        EXPECT_EQ(step.CheckNow, c.Check);
        EXPECT_EQ(step.ClearStatus, c.Clear);
    }
    // Times count in days, and 2.125 has an exact binary form, so 46002.625 - 46000.5 gives it
    // back without rounding.
    EXPECT_DOUBLE_EQ(*PlanUpdateCheck(false, false, now + 2.125, now).DaysToNext, 2.125);
}

TEST(ReleaseSignature, AcceptsOnlyTheReleaseKeysSignatureOfTheExactBytes) {
    TestReleaseKey ours;
    TestReleaseKey other;
    std::string file = "cities data\n";
    std::string signature = ours.Sign(file);
    EXPECT_TRUE(ReleaseSignature::Verify(ours.PublicKey(), file, signature));
    std::string flipped = file;
    // Flipping the lowest bit turns "cities" into "cithes" and leaves the length alone, so only
    // the content can cause the refusal.
    flipped[3] ^= 1;
    EXPECT_FALSE(ReleaseSignature::Verify(ours.PublicKey(), flipped, signature));
    EXPECT_FALSE(ReleaseSignature::Verify(ours.PublicKey(), file, other.Sign(file)));
    // An empty signature or an empty key gives a plain false, not an exception.
    EXPECT_FALSE(ReleaseSignature::Verify(ours.PublicKey(), file, ""));
    EXPECT_FALSE(ReleaseSignature::Verify("", file, signature));
}

TEST(ReleaseSignature, TestSeamReplacesTheBuiltInKey) {
    // A copy is taken, so the comparison at the end does not depend on what the override does to
    // the stored key.
    std::string builtIn(ReleaseSignature::PublicKey());
    EXPECT_EQ(builtIn.size(), 32u);
    ReleaseSignature::SetPublicKeyForTests(std::string(32, 'k'));
    EXPECT_EQ(ReleaseSignature::PublicKey(), std::string(32, 'k'));
    // An empty key brings the built-in one back. Without this step later tests in the process
    // would check against the 'k' key.
    ReleaseSignature::SetPublicKeyForTests("");
    EXPECT_EQ(ReleaseSignature::PublicKey(), builtIn);
}

} // namespace

namespace {

// The release tool and the program agree on keys and signatures.
TEST(ReleaseSignature, SignToolOutputVerifies) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::string dir = testing::TempDir() + "/vorda-sign-" + std::to_string(::getpid());
    std::string tool = std::string(VORDA_SOURCE_DIR) + "/tools/release/sign";
    // The shell's printf turns the \n into a real line feed, so the signed file holds exactly the
    // bytes "dt 2026001\n" that are verified below.
    ShellOutput("rm -rf " + dir + " && mkdir -p " + dir + " && printf 'dt 2026001\\n' > " + dir + "/cities.dat");
    std::string publicHex = ShellOutput(tool + " --new-key " + dir + "/key.pem");
    // The tool leaves the signature as hex text beside the data, under the file's name plus
    // ".sig".
    ShellOutput(tool + " " + dir + "/key.pem " + dir + "/cities.dat");
    std::string signatureHex = ShellOutput("cat " + dir + "/cities.dat.sig");
    EXPECT_TRUE(ReleaseSignature::Verify(ReleaseSignature::FromHex(publicHex), "dt 2026001\n",
                                         ReleaseSignature::FromHex(signatureHex)));
    EXPECT_FALSE(ReleaseSignature::Verify(ReleaseSignature::FromHex(publicHex), "dt 2026002\n",
                                          ReleaseSignature::FromHex(signatureHex)));
    ShellOutput("rm -rf " + dir);
}

} // namespace

} // namespace vorda
