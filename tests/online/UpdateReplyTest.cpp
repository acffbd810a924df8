#include "online/UpdateReply.h"
#include "online/ReleaseSignature.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using Verdict = UpdateReplyDef::Verdict;

std::string Reply(std::string_view body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + std::string(body);
}

TEST(UpdateReply, VerdictsAndCounts) {
    using namespace std::literals;
    struct Case {
        std::string body;
        Verdict verdict;
        std::string payload;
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
        SCOPED_TRACE(c.body);
        const std::string reply = Reply(c.body); // the payload points into it
        UpdateReplyDef def = ReadUpdateReply(reply);
        EXPECT_EQ(def.Result, c.verdict);
        EXPECT_EQ(def.Payload, c.payload);
        EXPECT_EQ(def.ErrorText.empty(), c.verdict != Verdict::Broken);
    }
}

TEST(UpdateReply, SignatureIsTheSecondField) {
    std::string hex(128, 'a');
    const std::string reply = Reply("DATA 3 " + hex + "\r\nxyz");
    UpdateReplyDef def = ReadUpdateReply(reply);
    EXPECT_EQ(def.Result, Verdict::NewCities);
    EXPECT_EQ(def.Payload, "xyz");
    EXPECT_EQ(def.Signature, std::string(64, '\xaa'));
    EXPECT_TRUE(ReadUpdateReply(Reply("DATA 3 nothex\nxyz")).Signature.empty());
}

TEST(UpdateTarget, OddIdsCannotChangeTheRequest) {
    EXPECT_EQ(UpdateTarget("1.89", "abc-123", "", 2025002), "/version/?ver=1.89&sid=abc-123&rid=&dat=2025002");
    EXPECT_EQ(UpdateTarget("1.89", "a b&rid=x", "line\r\nHost: evil", 1),
              "/version/?ver=1.89&sid=a%20b%26rid%3Dx&rid=line%0D%0AHost%3A%20evil&dat=1");
    EXPECT_EQ(PercentEncode("\xC3\xA9/?#%"), "%C3%A9%2F%3F%23%25");
}

TEST(UpdateSchedule, ZeroOrTenDayRule) {
    double now = 46000.5;
    struct Case {
        bool busy, manual;
        double next;
        bool check, clear;
    } cases[] = {
        {false, false, now, true, false},      {false, false, now - 1, true, false},
        {false, false, now + 12, true, false}, {false, false, now + 2.125, false, false},
        {false, true, now - 1, false, true},   {true, false, now - 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next - now);
        UpdateScheduleStep step = PlanUpdateCheck(c.busy, c.manual, c.next, now);
        EXPECT_EQ(step.CheckNow, c.check);
        EXPECT_EQ(step.ClearStatus, c.clear);
    }
    EXPECT_DOUBLE_EQ(*PlanUpdateCheck(false, false, now + 2.125, now).DaysToNext, 2.125);
}

struct KeyPair {
    std::string publicKey;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
};

KeyPair MakeKey() {
    KeyPair pair;
    EVP_PKEY* raw = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &raw);
    EVP_PKEY_CTX_free(context);
    pair.key.reset(raw);
    size_t length = 32;
    pair.publicKey.resize(length);
    EVP_PKEY_get_raw_public_key(raw, reinterpret_cast<unsigned char*>(pair.publicKey.data()), &length);
    return pair;
}

std::string Sign(const KeyPair& pair, std::string_view data) {
    std::string signature(64, '\0');
    size_t length = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, pair.key.get());
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EVP_MD_CTX_free(context);
    return signature;
}

TEST(ReleaseSignature, AcceptsOnlyTheReleaseKeysSignatureOfTheExactBytes) {
    KeyPair ours = MakeKey();
    KeyPair other = MakeKey();
    std::string file = "cities data\n";
    std::string signature = Sign(ours, file);
    EXPECT_TRUE(ReleaseSignature::Verify(ours.publicKey, file, signature));
    std::string flipped = file;
    flipped[3] ^= 1;
    EXPECT_FALSE(ReleaseSignature::Verify(ours.publicKey, flipped, signature));
    EXPECT_FALSE(ReleaseSignature::Verify(ours.publicKey, file, Sign(other, file)));
    EXPECT_FALSE(ReleaseSignature::Verify(ours.publicKey, file, ""));
    EXPECT_FALSE(ReleaseSignature::Verify("", file, signature));
}

TEST(ReleaseSignature, TestSeamReplacesTheBuiltInKey) {
    std::string builtIn(ReleaseSignature::PublicKey());
    EXPECT_EQ(builtIn.size(), 32u);
    ReleaseSignature::SetPublicKeyForTests(std::string(32, 'k'));
    EXPECT_EQ(ReleaseSignature::PublicKey(), std::string(32, 'k'));
    ReleaseSignature::SetPublicKeyForTests("");
    EXPECT_EQ(ReleaseSignature::PublicKey(), builtIn);
}

} // namespace

namespace {

std::string Shell(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (pipe)
        ::pclose(pipe);
    return output;
}

// The release tool and the program agree on keys and signatures.
TEST(ReleaseSignature, SignToolOutputVerifies) {
    std::string dir = testing::TempDir() + "/vorda-sign-" + std::to_string(::getpid());
    std::string tool = std::string(VORDA_SOURCE_DIR) + "/tools/release/sign";
    Shell("rm -rf " + dir + " && mkdir -p " + dir + " && printf 'dt 2026001\\n' > " + dir + "/cities.dat");
    std::string publicHex = Shell(tool + " --new-key " + dir + "/key.pem");
    Shell(tool + " " + dir + "/key.pem " + dir + "/cities.dat");
    std::string signatureHex = Shell("cat " + dir + "/cities.dat.sig");
    while (!publicHex.empty() && publicHex.back() == '\n')
        publicHex.pop_back();
    while (!signatureHex.empty() && signatureHex.back() == '\n')
        signatureHex.pop_back();
    EXPECT_TRUE(ReleaseSignature::Verify(ReleaseSignature::FromHex(publicHex), "dt 2026001\n",
                                         ReleaseSignature::FromHex(signatureHex)));
    EXPECT_FALSE(ReleaseSignature::Verify(ReleaseSignature::FromHex(publicHex), "dt 2026002\n",
                                          ReleaseSignature::FromHex(signatureHex)));
    Shell("rm -rf " + dir);
}

} // namespace
