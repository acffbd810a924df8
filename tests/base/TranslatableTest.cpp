// Filling the values into a text's pattern, the way the English text and its translations are
// made alike.

#include "base/Translatable.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

struct FillCase {
    const char* Pattern;
    std::vector<std::string> Values;
    const char* Text;
};

TEST(Translatable, ValuesGoWhereTheirNumbersStand) {
    const FillCase cases[] = {
        {"Delete the current profile? (%1)", {"Work"}, "Delete the current profile? (Work)"},
        {"%2, %1", {"a", "b"}, "b, a"},       // a translation may reorder them
        {"%1 and %1", {"x"}, "x and x"},      // or use one twice
        {"%1 | %2", {"%2", "y"}, "%2 | y"},   // a value is not filled in again
        {"%1 of %3", {"a"}, "a of %3"},       // a number without a value stays
        {"100% sure, %", {}, "100% sure, %"}, // as does a lone percent sign
        {"Gr\xC3\xB6\xC3\x9F"
         "e %1",
         {"\xC3\xA4"},
         "Gr\xC3\xB6\xC3\x9F"
         "e \xC3\xA4"}, // UTF-8 either side
    };
    for (const FillCase& c : cases)
        EXPECT_EQ(FillIn(c.Pattern, c.Values), c.Text) << c.Pattern;
    EXPECT_EQ((UserText{"ctx", "Alarm %1 *", {"3"}}.English()), "Alarm 3 *");
}

// The values are found again in a text made from a pattern, so that its translation can be made
// with them; a text made otherwise does not match.
TEST(Translatable, ValuesAreFoundAgainInATextMadeFromItsPattern) {
    using Values = std::optional<std::vector<std::string>>;
    const struct {
        const char* Pattern;
        const char* Text;
        Values Found;
    } cases[] = {
        {"The reply ended after %1 of %2 bytes", "The reply ended after 5 of 10 bytes", Values{{"5", "10"}}},
        {"Error: %1", "Error: Redirect refused: Invalid address", Values{{"Redirect refused: Invalid address"}}},
        {"Broken compressed reply (%1)", "Broken compressed reply (br)", Values{{"br"}}},
        {"%2 before %1", "b before a", Values{{"a", "b"}}},
        {"'%1' is not a valid integer value", "'' is not a valid integer value", Values{{""}}},
        {"Error: %1", "Error : refused", std::nullopt},                                          // another fixed part
        {"The reply ended after %1 of %2 bytes", "The reply ended after 5 bytes", std::nullopt}, // one missing
        {"Broken compressed reply (%1)", "Broken compressed reply (br) or so", std::nullopt},    // more after it
        {"Invalid address", "Invalid address", Values{std::vector<std::string>{}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValuesIn(c.Pattern, c.Text), c.Found) << c.Pattern << " / " << c.Text;
        if (c.Found) {
            EXPECT_EQ(FillIn(c.Pattern, *c.Found), c.Text);
        }
    }
}

} // namespace

} // namespace vorda
