/*
 * Checks the & markers that give captions their mnemonic characters. One test reads and removes
 * markers, one hands out characters that are still free, and one reports captions that lack a
 * marker or share one. An ASCII letter is reported in lower case, so &OK and &ok again clash.
 */
#include "base/Mnemonics.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

TEST(MnemonicsTest, MarkedCharacterAndShownText) {
    struct Case {
        const char* Caption;
        const char* Marked;
        const char* Shown;
    };
    const Case cases[] = {
        {"&OK", "o", "OK"},
        {"Sa&ve", "v", "Save"},
        {"R&&D", "", "R&D"},   // a literal ampersand marks nothing
        {"R&&&D", "d", "R&D"}, // the pair, then the marker
        {"Plain", "", "Plain"},
        {"Trailing&", "", "Trailing&"}, // nothing after it to mark
        {"Tom & Jerry", "", "Tom  Jerry"},
        {"&\xc3\x84pfel", "\xc3\x84", "\xc3\x84pfel"}, // a whole UTF-8 character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(MnemonicOf(c.Caption), c.Marked);
        EXPECT_EQ(WithoutMnemonic(c.Caption), c.Shown);
    }
}

TEST(MnemonicsTest, FreeMnemonicsPreferWordStartsSkipTakenOnesAndKeepAmpersands) {
    // WithFreeMnemonic adds what it picks to this string, so the calls depend on their order:
    // LipStick uses up l, hence Leaf gets e. The string grows from c through cl, cle, cleh and
    // cleht to clehto.
    std::string taken = "c";
    EXPECT_EQ(WithFreeMnemonic("LipStick", taken), "&LipStick");
    EXPECT_EQ(WithFreeMnemonic("Leaf", taken), "L&eaf");
    EXPECT_EQ(WithFreeMnemonic("Choco", taken), "C&hoco"); // c was taken before
    EXPECT_EQ(WithFreeMnemonic("Tom & Jerry", taken), "&Tom && Jerry");
    EXPECT_EQ(WithFreeMnemonic("to", taken), "t&o");
    EXPECT_EQ(taken, "clehto");
    EXPECT_EQ(WithFreeMnemonic("Hello", taken), "Hello") << "no free character: no marker, text unchanged";
    // The bare & has to be doubled when a marker is added, or this round trip would lose it.
    EXPECT_EQ(WithoutMnemonic(WithFreeMnemonic("R&D", taken)), "R&D");
}

TEST(MnemonicsTest, ProblemsNameMissingAndSharedMarkers) {
    EXPECT_TRUE(MnemonicProblems({"&OK", "&Cancel", "&Now"}).empty());
    const std::vector<std::string> problems = MnemonicProblems({"&OK", "Cancel", "&ok again", "R&&D"});
    EXPECT_EQ(problems,
              (std::vector<std::string>{"\"Cancel\" has no mnemonic", "\"&OK\" and \"&ok again\" share the mnemonic o",
                                        "\"R&&D\" has no mnemonic"}));
}

} // namespace

} // namespace vorda
