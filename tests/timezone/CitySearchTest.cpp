/*
 * Checks the city search from text folding to ranked results, on a small database written in the
 * shipped file's record format. The fixture loads the tables, adds one user city and then builds
 * the index; Names runs a query and returns the city names in ranked order. The index does not
 * follow the tables by itself, so a test that reloads them must call Index again before it
 * searches.
 */
#include "timezone/CitySearch.h"
#include "base/Tokens.h"
#include "timezone/CityTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorda {

namespace {

// Larger cities first, as in the shipped file.
const char* const kDatabase =
    "cn \"Europe\" cn \"North America\"\n"
    "co 0 \"Germany\" co 0 \"Switzerland\" co 1 \"United States of America\" co 0 \"Norway\"\n"
    "ct 2 \"New York\" -5 2 7 3 1 7 11 40.71 -74.01\n"
    "ct 0 \"Cologne\" 1 5 7 3 5 7 10 50.94 6.96\n"
    "ct 1 \"Z&#252;rich\" 1 5 7 3 5 7 10 47.37 8.54\n"
    "ct 2 \"Winston-Salem\" -5 2 7 3 1 7 11 36.1 -80.24\n"
    "ct 1 \"Bern\" 1 5 7 3 5 7 10 46.95 7.45\n"
    "ct 2 \"St. John&#8217;s Wood\" -5 2 7 3 1 7 11 40 -74\n"
    "ct 3 \"Troms&#248;\" 1 5 7 3 5 7 10 69.65 18.96\n"
    "ct 2 \"Yorktown\" -5 2 7 3 1 7 11 37.24 -76.51\n"
    "ct 0 \"Neuss\" 1 5 7 3 5 7 10 51.2 6.69\n"
    "ct 2 \"York\" -5 2 7 3 1 7 11 39.96 -76.73\n"
    "al \"K&#246;ln\" \"Cologne\"\n"
    "al \"Zurich\" \"Z&#252;rich\"\n"
    "al \"Gone\" \"Nowhere\"\n";

class CitySearchTest : public testing::Test {
protected:
    void Load(const std::string& text) {
        TokenReader in(text);
        Tables.Load(in);
    }
    // Index comes last so that it covers the user city as well as the loaded ones. That city has
    // nothing but a name set, and the tables take ownership of it.
    void SetUp() override {
        Load(kDatabase);
        auto mine = std::make_unique<CityDef>();
        mine->Name = "Cologne Camp";
        Tables.AddUserCity(std::move(mine));
        Search.Index();
    }
    std::vector<std::string> Names(const std::string& text, size_t limit = 100) const {
        std::vector<std::string> names;
        for (const CityDef* c : Search.Find(text, limit))
            names.push_back(c->Name);
        return names;
    }
    // Declared before Search, which is constructed from it; members are initialised in order of
    // declaration.
    CityTables Tables;
    CitySearch Search{Tables};
};

// Accents fold the same whether precomposed or combining, and a dash with spaces around it leaves
// a single space. Cyrillic keeps even its capital letter, and a byte that is not valid UTF-8
// passes through unchanged.
TEST(FoldForSearch, DropsCaseAccentsAndMarksAndEvensOutPunctuation) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"Z\u00fcrich", "zurich"},
        {"ZÜRICH", "zurich"},
        {"Zu\u0308rich", "zurich"}, // u and a combining diaeresis
        {"S\u00e3o Paulo", "sao paulo"},
        {"Stra\u00dfe", "strasse"},
        {"\u0141\u00f3d\u017a", "lodz"},
        {"Troms\u00f8", "tromso"},
        {"H\u1ed3 Ch\u00ed Minh", "ho chi minh"},
        {"Saint John\u2019s", "saint john's"},
        {"  Winston-Salem  ", "winston salem"},
        {"Sal\u00e9 \u2013 Rabat", "sale rabat"},
        {"\u041c\u043e\u0441\u043a\u0432\u0430", "\u041c\u043e\u0441\u043a\u0432\u0430"}, // other scripts stay
        {"bad \xff byte", "bad \xff byte"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldForSearch(c.In), c.Out) << c.In;
}

// First holds the expected start of the result, not all of it. For "york" the table order is New
// York, Yorktown, York, but the ranking reverses it: exact name, then prefix, then a later word.
// "gone" finds nothing because its alias points to a city that is not in the tables.
TEST_F(CitySearchTest, ListsTheBestMatchesFirst) {
    const struct {
        const char* Typed;
        std::vector<std::string> First;
    } cases[] = {
        {"zur", {"Z\u00fcrich"}},
        {"Zurich", {"Z\u00fcrich"}},
        {"Z\u00fcrich", {"Z\u00fcrich"}},
        {"ZU\u0308R", {"Z\u00fcrich"}},
        {"cologne", {"Cologne", "Cologne Camp"}},
        {"k\u00f6ln", {"Cologne"}},
        {"koln", {"Cologne"}},
        {"tromso", {"Troms\u00f8"}},
        // The name itself, then names starting so, then a word of a name.
        {"york", {"York", "Yorktown", "New York"}},
        {"new york", {"New York"}},
        {"winston salem", {"Winston-Salem"}},
        {"st. john's", {"St. John\u2019s Wood"}},
        {"john\u2019s", {"St. John\u2019s Wood"}},
        // A country lists its cities in table order, after cities named so.
        {"switz", {"Z\u00fcrich", "Bern"}},
        {"united states", {"New York", "Winston-Salem", "St. John\u2019s Wood", "Yorktown", "York"}},
        // Inside a name last.
        {"ern", {"Bern"}},
        {"ss", {"Neuss"}},
        {"camp", {"Cologne Camp"}},
        {"gone", {}},
        {"", {}},
        {"   ", {}},
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        const std::vector<std::string> names = Names(c.Typed);
        // Stops here on a short result, as the iterator range below would otherwise run past the
        // end of names.
        ASSERT_GE(names.size(), c.First.size());
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + std::ssize(c.First)), c.First);
        // An empty list matches the start of any result, so the queries that must find nothing
        // need this check of their own.
        if (c.First.empty()) {
            EXPECT_TRUE(names.empty());
        }
    }
    // The limit cuts after ranking: New York comes first in the table, yet it is the one dropped.
    EXPECT_EQ(Names("york", 2), (std::vector<std::string>{"York", "Yorktown"})) << "at most the limit";
    // The six are New York, Cologne, Winston-Salem, Bern, Neuss and Cologne Camp. Zürich is not
    // among them although Switzerland contains an e, so a letter inside a country's name does not
    // count as a match.
    EXPECT_EQ(Names("e").size(), 6u) << "every city with an e, the user city too";
}

TEST_F(CitySearchTest, IndexesTheTablesAsTheyAreNow) {
    EXPECT_TRUE(Search.IndexedCurrentTables());
    // Reloading drops the file's cities but keeps the user city, which is why "camp" is still
    // found below while "zur" is not.
    Load("cn \"Europe\" co 0 \"France\" ct 0 \"Lyon\" 1 5 7 3 5 7 10 45.76 4.84\n");
    EXPECT_FALSE(Search.IndexedCurrentTables());
    Search.Index();
    EXPECT_TRUE(Search.IndexedCurrentTables());
    EXPECT_EQ(Names("lyon"), std::vector<std::string>{"Lyon"});
    EXPECT_EQ(Names("zur"), std::vector<std::string>{});
    EXPECT_EQ(Names("camp"), std::vector<std::string>{"Cologne Camp"});
}

} // namespace

} // namespace vorda
