/*
 * Tests the city tables: records read from text into continents, countries, cities and aliases,
 * and beside them the user's own cities and one exercise city. Records refer to each other by
 * position, a city to its country and a country to its continent, so their order in the text
 * matters. Loading starts the tables over but keeps their storage, so a pointer to a table city
 * stays usable, and the slot after the last record reads as an end marker. Deletion asks a set of
 * callbacks whether a city is used and what the user wants.
 */
#include "base/Tokens.h"
#include "timezone/CityTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <string>
#include <vector>

namespace vorda {

namespace {

class CityDatabase : public testing::Test {
protected:
    CityTables Tables;

    // Drops the result of Tables.Load, which tells whether the text ended inside a record; a test
    // that needs it calls Tables.Load itself.
    void Load(const std::string& text) {
        TokenReader in(text);
        Tables.Load(in);
    }
    std::vector<std::string> UserCityNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < Tables.UserCityCount(); ++i)
            names.push_back(Tables.UserCity(i).Name);
        return names;
    }
};

// Items and the user as the test scripts them; an unset answer is "not used" or Cancel.
struct ScriptedCityUsers final : CityUsers {
    std::function<bool(const CityDef&)> Used;
    std::function<bool(const std::string&)> Confirm;
    std::function<void(const CityDef&)> Close;

    // Calling an empty std::function throws, so each is tested before the call.
    bool IsUsed(const CityDef& city) const override { return Used && Used(city); }
    bool ConfirmDeleting(const std::string& question) override { return Confirm && Confirm(question); }
    void CloseItemsUsing(const CityDef& city) override {
        if (Close)
            Close(city);
    }
};

TEST_F(CityDatabase, LoadsRecordsInFileOrder) {
    // The unknown word "xx" is skipped, and "&#333;" becomes one character, the UTF-8 bytes C5 8D
    // checked below. After the name come the offset, start week, day and month, the same three for
    // the end, then latitude and longitude.
    Load("dt 2025002\r\ncn \"Oceania\"\ncn \"Asia\"\nco 1 \"Japan\"\nco 0 \"Australia\"\n"
         "xx ct 0 \"T&#333;ky&#333;\" 9 0 0 0 0 0 0 35.68 139.77\n"
         "ct 1 \"Adelaide\" 9.5 1 7 10 1 7 4 -34.93 138.6\n");
    EXPECT_EQ(Tables.Version(), 2025002);
    ASSERT_EQ(Tables.ContinentCount(), 2);
    ASSERT_EQ(Tables.CountryCount(), 2);
    ASSERT_EQ(Tables.CityCount(), 2);
    EXPECT_EQ(Tables.Continent(1).Name, "Asia");
    EXPECT_EQ(Tables.Country(0).Continent, 1);
    EXPECT_EQ(Tables.Country(0).Name, "Japan");
    EXPECT_EQ(Tables.City(0).Name, "T\xC5\x8Dky\xC5\x8D");
    EXPECT_FLOAT_EQ(Tables.City(0).Latitude, 35.68f);
    EXPECT_FLOAT_EQ(Tables.City(0).Longitude, 139.77f);
    const CityDef& a = Tables.City(1);
    EXPECT_EQ(a.Country, 1);
    EXPECT_EQ(a.UtcOffset, 9.5f);
    EXPECT_EQ((std::vector<int>{a.StartWeek, a.StartDay, a.StartMonth, a.EndWeek, a.EndDay, a.EndMonth}),
              (std::vector<int>{1, 7, 10, 1, 7, 4}));
    // The period runs from October into April, across the new year; the months are kept as written
    // and not swapped into order.
    EXPECT_GT(a.StartMonth, a.EndMonth);
    // End markers.
    EXPECT_EQ(Tables.Continent(2).Name, "");
    EXPECT_EQ(Tables.Country(2).Continent, -1);
    EXPECT_EQ(Tables.Country(2).Name, "");
    EXPECT_EQ(Tables.City(2).Country, -1);
    EXPECT_EQ(Tables.City(2).Name, "");
}

TEST_F(CityDatabase, FullTablesDropTheRestButKeepReading) {
    std::string text;
    // One record more than fits. Names count from 0, so "C99" is the last of 100 and "C100" is
    // dropped.
    for (int i = 0; i < kMaxContinents + 1; ++i)
        text += "cn \"C" + std::to_string(i) + "\"\n";
    text += "co 99 \"Last\"\n";
    for (int i = 0; i < kMaxCities + 1; ++i)
        text += "ct 0 \"City" + std::to_string(i) + "\" 1 0 0 0 0 0 0 1 2\n";
    // Stands after the dropped city, so a Version() of 7 shows that reading went on.
    text += "dt 7\n";
    Load(text);
    EXPECT_EQ(Tables.ContinentCount(), kMaxContinents);
    EXPECT_EQ(Tables.Continent(kMaxContinents - 1).Name, "C99");
    EXPECT_EQ(Tables.Continent(kMaxContinents).Name, "");
    ASSERT_EQ(Tables.CountryCount(), 1);
    EXPECT_EQ(Tables.Country(0).Continent, 99);
    EXPECT_EQ(Tables.Country(0).Name, "Last");
    EXPECT_EQ(Tables.CityCount(), kMaxCities);
    EXPECT_EQ(Tables.City(kMaxCities - 1).Name, "City999");
    EXPECT_EQ(Tables.City(kMaxCities).Name, "");
    EXPECT_EQ(Tables.Version(), 7);
}

TEST_F(CityDatabase, RecordCutOffByTheEndOfTheFileIsNotStored) {
    const std::vector<std::string> before = {"cn", "\"Asia\"", "co", "0", "\"Japan\"", "ct", "0",     "\"Osaka\"", "9",
                                             "0",  "0",        "0",  "0", "0",         "0",  "34.69", "135.5"};
    const std::vector<std::string> city = {"ct", "0", "\"Tokyo\"", "9",  "1",     "7",
                                           "3",  "5", "7",         "10", "35.68", "139.77"};
    std::string head;
    for (const auto& t : before)
        head += t + " ";
    // Cuts the second city after each of its 12 tokens in turn: with 1 to 11 of them only "Osaka"
    // is there, with all 12 "Tokyo" is too.
    for (size_t n = 1; n <= city.size(); ++n) {
        std::string text = head;
        for (size_t i = 0; i < n; ++i)
            text += " " + city[i];
        SCOPED_TRACE(text);
        Load(text);
        ASSERT_EQ(Tables.CityCount(), n == city.size() ? 2 : 1);
        EXPECT_EQ(Tables.City(0).Name, "Osaka");
        // A half-read record must not leave its name in the slot after the last city, which serves
        // as the end marker.
        EXPECT_EQ(Tables.City(Tables.CityCount()).Name, "");
    }
    // A name whose closing quote is missing takes the rest of the file with it.
    Load(head + "ct 0 \"Tokyo 9 0 0 0 0 0 0 1 2");
    EXPECT_EQ(Tables.CityCount(), 1);
}

TEST_F(CityDatabase, ReloadOverwritesFromTheStart) {
    Load("cn \"A\" co 0 \"B\" ct 0 \"One\" 1 0 0 0 0 0 0 0 0 ct 0 \"Two\" 2 0 0 0 0 0 0 0 0");
    // Taken before the reload to show that the storage stays where it is and that the stale entry
    // is wiped.
    CityDef* second = &Tables.City(1);
    Load("ct 0 \"Three\" 3 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Tables.CityCount(), 1);
    EXPECT_EQ(Tables.City(0).Name, "Three");
    EXPECT_EQ(second->Name, ""); // a clock pointing at the old second city now sees the end marker
    EXPECT_EQ(Tables.ContinentCount(), 0);
    EXPECT_EQ(Tables.Continent(0).Name, "");
}

TEST_F(CityDatabase, MissingFileLeavesEmptyTablesAndTheExerciseCity) {
    Load("ct 0 \"One\" 1 0 0 0 0 0 0 0 0");
    // Changed first, so that the check for 0 below proves that a failed load also resets the
    // exercise city.
    Tables.ExerciseCity().UtcOffset = 5;
    EXPECT_FALSE(Tables.Load(std::string(VORDA_BINARY_DIR) + "/no-such-folder/cities.dat"));
    EXPECT_EQ(Tables.CityCount(), 0);
    EXPECT_EQ(Tables.City(0).Country, -1);
    EXPECT_EQ(Tables.City(0).Name, "");
    EXPECT_EQ(Tables.ExerciseCity().Name, "Exercise Time");
    EXPECT_EQ(Tables.ExerciseCity().Country, 0);
    EXPECT_EQ(Tables.ExerciseCity().UtcOffset, 0.0f);
    EXPECT_EQ(Tables.ExerciseCity().StartWeek, 0);
}

TEST_F(CityDatabase, ReportsWhetherTheFileWasReadWhole) {
    // Empty text counts as whole; a city with 8 of its 9 numbers or a country without a name does
    // not.
    const struct {
        const char* Text;
        bool Whole;
    } cases[] = {
        {"dt 1\ncn \"Asia\"\nct 0 \"One\" 1 0 0 0 0 0 0 0 0\n", true},
        {"", true},
        {"dt 1\nct 0 \"One\" 1 0 0 0 0 0 0 0", false}, // ends inside a city
        {"dt 1\nco 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TokenReader in{std::string(c.Text)};
        EXPECT_EQ(Tables.Load(in), c.Whole);
    }
}

// The caller hands the result over to AddUserCity. Country 3 is there to be overwritten: a user
// city belongs to no country and gets -1 when added.
std::unique_ptr<CityDef> NewCity(const std::string& name) {
    auto c = std::make_unique<UserCityDef>();
    c->Name = name;
    c->ReadName = name;
    c->Country = 3;
    return c;
}

TEST_F(CityDatabase, DeletingAnUnusedUserCityMovesTheLastIntoItsPlace) {
    // The reference is used again after two more cities are added, so adding must not move the
    // ones already there.
    CityDef& first = Tables.AddUserCity(NewCity("First"));
    Tables.AddUserCity(NewCity("Second"));
    Tables.AddUserCity(NewCity("Third"));
    EXPECT_EQ(first.Country, -1);
    bool asked = false;
    ScriptedCityUsers hooks;
    hooks.Used = [](const CityDef&) { return false; };
    hooks.Confirm = [&](const std::string&) { return asked = true; };
    EXPECT_TRUE(Tables.DeleteUserCity(first, hooks));
    EXPECT_FALSE(asked);
    // The order changes: "Third" takes position 0, so positions noted before a deletion can be out
    // of date.
    EXPECT_EQ(UserCityNames(), (std::vector<std::string>{"Third", "Second"}));
    CityDef notListed;
    EXPECT_FALSE(Tables.DeleteUserCity(notListed, hooks));
    Tables.ClearUserCities();
    EXPECT_EQ(Tables.UserCityCount(), 0);
}

TEST_F(CityDatabase, DeletingAUserCityInUseAsksFirst) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Tables.ClearUserCities();
        Tables.AddUserCity(NewCity("Home & Away"));
        CityDef& used = Tables.AddUserCity(NewCity("Used"));
        // The used city appears twice and the other once, so closing by address leaves 1 of 3
        // entries and Cancel leaves all 3.
        std::vector<const CityDef*> clocks = {&used, &Tables.UserCity(0), &used};
        std::string question;
        ScriptedCityUsers hooks;
        hooks.Used = [&](const CityDef& c) { return std::find(clocks.begin(), clocks.end(), &c) != clocks.end(); };
        hooks.Confirm = [&](const std::string& q) {
            question = q;
            return ok;
        };
        hooks.Close = [&](const CityDef& c) { std::erase(clocks, &c); };
        EXPECT_EQ(Tables.DeleteUserCity(used, hooks), ok);
        EXPECT_EQ(question, "Used is being used, deleting it will close any Vordas that are using it. Continue?");
        EXPECT_EQ(clocks.size(), ok ? 1u : 3u);
        EXPECT_EQ(Tables.UserCityCount(), ok ? 1 : 2);
    }
}

TEST_F(CityDatabase, DeletingADatabaseCityClosesItsItemsAndKeepsIt) {
    Load("ct 0 \"Paris\" 1 0 0 0 0 0 0 0 0");
    int closed = 0;
    ScriptedCityUsers hooks;
    hooks.Used = [](const CityDef&) { return true; };
    hooks.Confirm = [](const std::string&) { return true; };
    hooks.Close = [&](const CityDef&) { ++closed; };
    // Confirming closes the items, yet the result is false, because a city of the database is not
    // removed.
    EXPECT_FALSE(Tables.DeleteUserCity(Tables.City(0), hooks));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Tables.CityCount(), 1);
    EXPECT_EQ(Tables.City(0).Name, "Paris");
}

TEST_F(CityDatabase, FindCityByNameLastMatchWins) {
    Load("ct 0 \"Paris\" 1 0 0 0 0 0 0 0 0 ct 0 \"Lyon\" 1 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Tables.FindByName("Lyon"), &Tables.City(1));
    CityDef& mine = Tables.AddUserCity(NewCity("Paris"));
    EXPECT_EQ(Tables.FindByName("Paris"), &mine);
    EXPECT_EQ(Tables.FindByName("Exercise Time"), &Tables.ExerciseCity());
    EXPECT_EQ(Tables.FindByName("paris"), nullptr);
    EXPECT_EQ(Tables.FindByName(""), nullptr);
}

TEST_F(CityDatabase, AliasesStandInOnlyForNamesNoCityHas) {
    Load("ct 0 \"S&#227;o Paulo\" -3 0 0 0 0 0 0 0 0 ct 0 \"Lyon\" 1 0 0 0 0 0 0 0 0\n"
         "al \"Sao Paulo\" \"S&#227;o Paulo\"\nal \"Lyon\" \"S&#227;o Paulo\"\nal \"Atlantis\" \"Nowhere\"\n"
         "al \"Home\" \"Lyon\"\nal \"Exercise Time\" \"Lyon\"\nal \"Sao Paulo\" \"Lyon\"\n");
    EXPECT_EQ(Tables.CityCount(), 2);
    // All six are kept, also the repeated name and the ones a city's own name hides; which one
    // wins is settled in the lookup.
    EXPECT_EQ(Tables.AliasCount(), 6);
    EXPECT_EQ(Tables.FindByName("Sao Paulo"), &Tables.City(1)) << "a later alias of the same name wins";
    EXPECT_EQ(Tables.FindByName("Lyon"), &Tables.City(1)) << "a city of that name wins over an alias";
    EXPECT_EQ(Tables.FindByName("Atlantis"), nullptr) << "an alias of a city the file does not have";
    EXPECT_EQ(Tables.FindByName("Exercise Time"), &Tables.ExerciseCity());
    EXPECT_EQ(Tables.FindByName("Home"), &Tables.City(1));
    CityDef& mine = Tables.AddUserCity(NewCity("Home"));
    EXPECT_EQ(Tables.FindByName("Home"), &mine) << "a user city wins over an alias";
    // "Nowhere" is only the target of an alias, which does not make it a name that can be found.
    EXPECT_EQ(Tables.FindByName("Nowhere"), nullptr);

    Load("ct 0 \"Lyon\" 1 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Tables.AliasCount(), 0) << "a reload starts a new alias table";
    EXPECT_EQ(Tables.FindByName("Sao Paulo"), nullptr);
}

TEST_F(CityDatabase, AliasRecordCutOffOrBeyondTheTableIsDropped) {
    Load("ct 0 \"Lyon\" 1 0 0 0 0 0 0 0 0 al \"Lugdunum\"");
    EXPECT_EQ(Tables.AliasCount(), 0);
    std::string text = "ct 0 \"Lyon\" 1 0 0 0 0 0 0 0 0\n";
    // Runs to kMaxCityAliases inclusive, one record too many: "Old999" is the thousandth and fits,
    // "Old1000" does not.
    for (int i = 0; i <= kMaxCityAliases; ++i)
        text += "al \"Old" + std::to_string(i) + "\" \"Lyon\"\n";
    Load(text + "dt 9\n");
    EXPECT_EQ(Tables.AliasCount(), kMaxCityAliases);
    EXPECT_EQ(Tables.FindByName("Old999"), &Tables.City(0));
    EXPECT_EQ(Tables.FindByName("Old1000"), nullptr);
    EXPECT_EQ(Tables.Version(), 9);
}

TEST_F(CityDatabase, DatabaseCityPositionTellsTableCitiesFromOthers) {
    Load("ct 0 \"Lyon\" 1 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Tables.DatabasePosition(&Tables.City(0)), 0);
    // The end marker's slot counts as part of the table, so positions run from 0 to kMaxCities
    // inclusive.
    EXPECT_EQ(Tables.DatabasePosition(&Tables.City(kMaxCities)), kMaxCities);
    EXPECT_EQ(Tables.DatabasePosition(&Tables.ExerciseCity()), -1);
    EXPECT_EQ(Tables.DatabasePosition(&Tables.AddUserCity(NewCity("Mine"))), -1);
    EXPECT_EQ(Tables.DatabasePosition(nullptr), -1);
}

} // namespace

} // namespace vorda
