#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

TEST(CommandLine, ReadsEveryOptionAndKeepsWhatIsNone) {
    EXPECT_FALSE(ParseCommandLine({}).ExerciseTime);
    const StartOptions options =
        ParseCommandLine({"--exercise-time", "-exercise-time", "--help", "file", "--world-map", "--vorda-sync"});
    EXPECT_TRUE(options.ExerciseTime);
    EXPECT_TRUE(options.VordaSync);
    EXPECT_TRUE(options.WorldMap);
    EXPECT_TRUE(options.Help);
    EXPECT_EQ(options.Unknown, (std::vector<std::string>{"-exercise-time", "file"}));
}

TEST(CommandLine, HelpListsEveryOption) {
    EXPECT_EQ(HelpText(), "Usage: vorda [OPTION]...\n"
                          "A world clock on the desktop.\n"
                          "\n"
                          "Options:\n"
                          "  --exercise-time  open the Exercise Time window\n"
                          "  --help           show this list and end\n"
                          "  --vorda-sync     open the Vorda Sync dialog\n"
                          "  --world-map      open the Vorda World Time window\n");
}

} // namespace

} // namespace vorda
