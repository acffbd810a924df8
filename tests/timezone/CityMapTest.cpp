/*
 * Pins the map, text and offset helpers of the timezone code against small tables of expected
 * values. Cities are made in memory, either by At from a bare position or by loading "ct" records
 * through a TokenReader. The last test feeds NaN, infinity and huge floats to the same helpers,
 * since converting such values straight to int is undefined behaviour.
 */
#include "timezone/CityMap.h"
#include "base/Tokens.h"
#include "timezone/CityTables.h"
#include "timezone/CityTexts.h"
#include "timezone/TimeZoneRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorda {

namespace {

CityDef At(float latitude, float longitude) {
    CityDef c;
    c.Latitude = latitude;
    c.Longitude = longitude;
    return c;
}

TEST(CityMap, MarkerPositions) {
    struct Case {
        float Lat, Lon;
        int X, Y;
    } cases[] = {
        {35.68f, 139.77f, 244, 40}, // Tokyo
        {90, -180, -1, -1},         {-90, 180, 275, 137}, {0, 0, 137, 68}, {51.5f, -0.13f, 136, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Lat << " " << c.Lon);
        const MapPoint p = MarkerPosition(At(c.Lat, c.Lon));
        EXPECT_EQ(p.X, c.X);
        EXPECT_EQ(p.Y, c.Y);
    }
}

TEST(CityMap, NearestCityFirstOfEqualDistanceWins) {
    CityTables tables;
    TokenReader in("ct 0 \"Osaka\" 9 0 0 0 0 0 0 34.69 135.5\n"
                   "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 35.68 139.77\n"
                   "ct 0 \"Tokyo twin\" 9 0 0 0 0 0 0 35.68 139.77\n"
                   "ct 0 \"London\" 0 0 0 0 0 0 0 51.5 -0.13\n");
    tables.Load(in);
    EXPECT_EQ(NearestCity(tables, 244, 40), 1);
    // Osaka's marker lies at 240, 41, so Tokyo is nearer here; its twin at index 2 ties and loses
    // to the earlier record.
    EXPECT_EQ(NearestCity(tables, 246, 41), 1);
    EXPECT_EQ(NearestCity(tables, 240, 41), 0);
    EXPECT_EQ(NearestCity(tables, 0, 0), 3);
    // A load replaces the cities of the one before, and with none left the result is -1.
    TokenReader empty("");
    tables.Load(empty);
    EXPECT_EQ(NearestCity(tables, 244, 40), -1);
}

TEST(CityTexts, RuleTexts) {
    EXPECT_EQ(RuleText(5, 7, 10), "Last Sunday of October");
    EXPECT_EQ(RuleText(1, 1, 3), "1st Monday of March");
    EXPECT_EQ(RuleText(2, 0, 5), "2nd day of May");
    EXPECT_EQ(RuleText(3, 0, 0), "");
}

// A dot is accepted under either separator, a comma only when it is the separator. The range is
// lopsided: -100 passes, while 99.01 and 100 do not.
TEST(CityTexts, OffsetField) {
    struct Case {
        const char* Text;
        char Separator;
        std::optional<double> Value;
    } cases[] = {
        {"9.5", '.', 9.5},
        {"9,5", ',', 9.5},
        {"9.5", ',', 9.5},
        {"9,5", '.', std::nullopt},
        {" -8 ", '.', -8.0},
        {"99", '.', 99.0},
        {"100", '.', std::nullopt},
        {"99.01", '.', std::nullopt},
        {"-100", '.', -100.0},
        {"", '.', std::nullopt},
        {"abc", '.', std::nullopt},
        {"5x", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"1e400", '.', std::nullopt},
        {"-1e30", '.', std::nullopt},
        {"5.75", '.', 5.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.Text << "' separator " << c.Separator);
        EXPECT_EQ(ParseOffset(c.Text, c.Separator), c.Value);
    }
}

TEST(TimeZoneRules, CorruptOffsetsKeepTheArithmeticSound) {
    for (float offset :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, -1e30f}) {
        SCOPED_TRACE(offset);
        CityDef c;
        c.UtcOffset = offset;
        const int m = OffsetMinutes(c, false);
        EXPECT_LE(std::abs(m), 6000000);
        EXPECT_FALSE(OffsetText(static_cast<double>(c.UtcOffset) + 1.0, 0).empty());
        const MapPoint p = MarkerPosition(At(offset, offset));
        EXPECT_GE(std::abs(p.X), 1000000) << "a corrupt position stays far off the map";
    }
}

} // namespace

} // namespace vorda
