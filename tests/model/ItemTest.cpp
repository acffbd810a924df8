/*
 * Tests a single item through its life: building a window, updating it, changing its kind, and
 * finding its city again after the city tables change. The tests set the shared time, call Update
 * or a setter, and read what reached the fake window. Building a window already logs calls, so
 * tests that compare a whole call list with one update clear Calls first. The times shown follow
 * from UtcNow, the city's offset and its daylight saving rule, except for exercise clocks, which
 * run from a base time.
 */
#include "FakeItemView.h"
#include "support/BrokenCity.h"

#include "base/Tokens.h"
#include "model/TextHelpers.h"
#include "timezone/CityTables.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

// Times count in days, so this is one second as a fraction of a day.
constexpr double kSecond = 1.0 / 86400;

class ItemTest : public ModelFixture {
protected:
    // A Large clock at the first city, its window built.
    Item& NewClock(ItemKind kind = ItemKind::Large) {
        Item* item = List.CreateItem();
        item->SetKind(kind);
        return *item;
    }
};

TEST_F(ItemTest, ClockUpdatePushesItsTextsInTheFixedOrder) {
    Time.UtcNow = EncodeDate(2006, 12, 23) + EncodeTime(9, 5, 7, 0);
    Item& clock = NewClock();
    FakeItemView& view = ViewOf(clock);
    // Drops the calls made while the window was built, so that the list below holds one update
    // alone.
    view.Calls.clear();
    clock.Update();
    EXPECT_EQ(view.Calls, (std::vector<std::string>{
                              "SetOffsetText:",
                              "SetLongDate:Saturday, December 23",
                              "SetShortDate:Sat, Dec 23",
                              "SetWeekday:Sat",
                              "SetTimeText:09:05",
                              "SetConvertMode:0",
                              "SetAlarmText:No Alarm",
                              "SetDaylightSaving:0",
                          }));
}

TEST_F(ItemTest, ConverterModeShowsTheConvertedMomentAndSkipsAlarms) {
    Time.UtcNow = EncodeDate(2011, 3, 1) + EncodeTime(12, 0, 0, 0);
    Item& clock = NewClock();
    clock.Alarms[0].CountdownOn = true;
    clock.Alarms[0].DueTime = Time.UtcNow - kSecond; // already due
    Time.Converting = true;
    Time.ConvertTime = EncodeDate(2011, 3, 1) + EncodeTime(18, 30, 0, 0);
    FakeItemView& view = ViewOf(clock);
    view.Calls.clear();
    clock.Update();
    EXPECT_EQ(view.LastOf("SetTimeText"), "18:30");
    EXPECT_EQ(view.LastOf("SetConvertMode"), "1");
    // No call at all: the alarm part is left out while converting, so a slot that is already due
    // stays armed until the converter closes.
    EXPECT_TRUE(view.CallsOf("SetAlarmText").empty());
    EXPECT_TRUE(clock.Alarms[0].CountdownOn);

    Time.Converting = false; // the converter closed: the due slot fires now
    clock.Update();
    EXPECT_EQ(view.LastOf("SetTimeText"), "12:00");
    EXPECT_EQ(view.LastOf("SetAlarmText"), "Alarm finished");
    EXPECT_FALSE(clock.Alarms[0].CountdownOn);
}

TEST_F(ItemTest, DaylightShiftShowsFromTheFirstUpdateAfterTheCityIsSetAndOneUpdateAfterTheRuleTurnsOn) {
    CityDef city;
    city.Name = "Summerland";
    city.UtcOffset = 9.5f;
    city.StartWeek = city.EndWeek = 1; // equal months: always daylight saving
    city.StartDay = city.EndDay = 7;
    city.StartMonth = city.EndMonth = 4;
    Time.UtcNow = EncodeDate(2011, 6, 1) + EncodeTime(10, 0, 0, 0);
    Item& clock = NewClock();
    // SetCity already works out whether daylight saving applies, so the first update shows 10:00 +
    // 9:30 + 1:00 = 20:30.
    clock.SetCity(city);
    FakeItemView& view = ViewOf(clock);
    clock.Update();
    EXPECT_EQ(view.LastOf("SetTimeText"), "20:30");
    EXPECT_EQ(view.LastOf("SetOffsetText"), "+10.5");
    EXPECT_EQ(view.LastOf("SetDaylightSaving"), "1");

    // The rule's start day comes while the clock runs: the update that reaches it still shows standard time.
    city.StartMonth = 6, city.EndMonth = 10; // first Sunday of June (the 5th) to that of October
    Time.UtcNow = EncodeDate(2011, 6, 4) + EncodeTime(10, 0, 0, 0);
    // Set again so that the clock takes up the changed rule. The 4th is the Saturday before the
    // start, so standard time holds: 10:00 + 9:30 = 19:30.
    clock.SetCity(city);
    clock.Update();
    EXPECT_EQ(view.LastOf("SetTimeText"), "19:30");
    Time.UtcNow = EncodeDate(2011, 6, 5) + EncodeTime(10, 0, 0, 0);
    clock.Update();
    // Within one update the time text goes out before the daylight flag. This update therefore
    // still shows the time by the old state, turns the flag on, and leaves the extra hour to the
    // next one.
    EXPECT_EQ(view.LastOf("SetTimeText"), "19:30");
    EXPECT_EQ(view.LastOf("SetDaylightSaving"), "1");
    clock.Update();
    EXPECT_EQ(view.LastOf("SetTimeText"), "20:30");
}

TEST_F(ItemTest, OffsetTextIsRelativeToTheComputersBias) {
    CityDef tokyo;
    tokyo.Name = "Tokyo";
    tokyo.UtcOffset = 9;
    // The bias is a fraction of a day and positive west of UTC, here 300 of 1440 minutes. Seen
    // from there, Tokyo is 9 + 5 = 14 hours ahead.
    Time.LocalBias = 300.0 / 1440; // a computer at UTC-5
    Item& clock = NewClock();
    clock.SetCity(tokyo);
    clock.Update();
    EXPECT_EQ(ViewOf(clock).LastOf("SetOffsetText"), "+14");
}

TEST_F(ItemTest, ExerciseClockRunsFromItsBaseTimeWithoutOffset) {
    // Thirty seconds have passed since the reference below, so the clock shows the base time plus
    // those: 06:15:00 becomes 06:15:30.
    Time.UtcNow = EncodeDate(2020, 1, 1) + EncodeTime(10, 0, 30, 0);
    Time.ExerciseReference = EncodeDate(2020, 1, 1) + EncodeTime(10, 0, 0, 0);
    Time.ExerciseBase = EncodeDate(2020, 5, 17) + EncodeTime(6, 15, 0, 0);
    // A bias other than zero, so that it would show in the time or the offset text if an exercise
    // clock used it.
    Time.LocalBias = 60.0 / 1440;
    Item& clock = NewClock(ItemKind::Medium);
    clock.SetCity(Cities.ExerciseCity());
    clock.ExerciseClock = true;
    clock.SetFormat(2);
    clock.Update();
    EXPECT_EQ(ViewOf(clock).LastOf("SetTimeText"), "06:15:30");
    EXPECT_EQ(ViewOf(clock).LastOf("SetOffsetText"), "");
    EXPECT_EQ(ViewOf(clock).LastOf("SetDaylightSaving"), "0");
}

TEST_F(ItemTest, NewItemIsLinkedNamedColouredAndStaysHidden) {
    // The ampersands have to reach the window and CityName unchanged, neither doubled nor dropped.
    Cities.City(0).Name = "Rock & Roll && Co";
    // The city and the colours are in place before there is a window; SetKind then builds one and
    // passes both on, with AfterCreate as the last call.
    Item* item = List.CreateItem();
    EXPECT_EQ(item->Colours.Name, "LipStick");
    EXPECT_EQ(item->City, &Cities.City(0));
    item->SetKind(ItemKind::Large);
    FakeItemView& view = ViewOf(*item);
    EXPECT_EQ(view.Owner(), item);
    EXPECT_TRUE(view.ShowContentChecked == !item->TitlesOnly);
    EXPECT_EQ(view.Calls,
              (std::vector<std::string>{"SetCityName:Rock & Roll && Co", "SetColours:LipStick", "AfterCreate:"}));
    EXPECT_FALSE(view.Shown);
    EXPECT_EQ(item->Kind, ItemKind::Large);
    EXPECT_EQ(item->CityName(), "Rock & Roll && Co");
}

TEST_F(ItemTest, KindsOutsideTheTableChangeNothing) {
    Item& clock = NewClock(ItemKind::Large);
    ItemView* before = clock.Window.get();
    for (const ItemKind kind : {ItemKind::Unknown, static_cast<ItemKind>(11), static_cast<ItemKind>(-1)}) {
        // The kind has to be refused before the present window is touched, or the clock would be
        // left without one.
        clock.SetKind(kind);
        EXPECT_EQ(clock.Window.get(), before) << static_cast<int>(kind);
        EXPECT_EQ(clock.Kind, ItemKind::Large) << static_cast<int>(kind);
    }
    // One window in total: a refused kind does not even build one that is then thrown away.
    EXPECT_EQ(Factory.Built.size(), 1u);
}

TEST_F(ItemTest, SizeChangeCarriesTheViewOverToTheNewWindow) {
    Time.UtcNow = EncodeDate(2020, 1, 1) + EncodeTime(15, 42, 0, 0);
    Item& clock = NewClock(ItemKind::Large);
    // Kept so that the old window can be looked at after the change has replaced it.
    FakeItemView& large = ViewOf(clock);
    NoteDef a, b;
    a.Text = u"first";
    b.Text = u"second";
    // The second note differs from the first in colour and font as well as text, so the comparison
    // below covers notes that are not plain defaults.
    b.Color = 0x123456;
    b.Font.Bold = true;
    clock.AddNote(a);
    clock.AddNote(b);
    clock.SetTransparency(2);
    clock.SetFormat(3);
    clock.MoveTo(300, 200);
    // Goes in through the window, which stores it in the item's Label, so the text outlives the
    // window it was set on.
    large.SetLabelText("Office");
    const ColourScheme& mint = *FindColourScheme("Mint");
    clock.SetColourScheme(mint);

    clock.SetKind(ItemKind::Small);
    FakeItemView& small = ViewOf(clock);
    ASSERT_NE(&small, &large);
    EXPECT_TRUE(large.Closed);
    EXPECT_TRUE(large.Released);
    EXPECT_EQ(small.Notes, (std::vector<NoteDef>{a, b}));
    EXPECT_EQ(small.Level, 2);
    EXPECT_EQ(small.FormatNumber, 3);
    EXPECT_EQ(small.X, 300);
    EXPECT_EQ(small.Y, 200);
    EXPECT_EQ(small.LabelShown, "Office");
    EXPECT_EQ(small.LastOf("SetColours"), "Mint");
    // Update is not called here: the change of kind itself fills the new window, with 15:42
    // written in format 3.
    EXPECT_EQ(small.LastOf("SetTimeText"), "3:42 pm");
    // A rebuilt window is shown by SetKind, whereas the first window of a new item stays hidden
    // until something shows it.
    EXPECT_TRUE(small.Shown);
    EXPECT_EQ(small.Calls.back(), "AfterCreate:");
    // The window appears only once its texts are in, and AfterCreate follows as the very last
    // call.
    EXPECT_EQ(small.Calls[small.Calls.size() - 2], "ShowWindow:");
    EXPECT_EQ(clock.Kind, ItemKind::Small);
    EXPECT_EQ(clock.Colours, mint);
}

TEST_F(ItemTest, FontCarriesOverOnlyBetweenWindowsThatHaveOne) {
    Item& feed = NewClock(ItemKind::FeedLarge);
    FontDef custom;
    custom.Name = "Courier";
    custom.Size = 14;
    feed.SetFont(custom);
    // A value other than the default, so that the reset on rebuilding can be seen.
    feed.LastFetch = DateTime(5);
    feed.SetKind(ItemKind::FeedXLarge);
    EXPECT_EQ(ViewOf(feed).Font, custom);
    EXPECT_EQ(feed.LastFetch, DateTime()); // a rebuilt feed fetches at the next tick
    feed.SetKind(ItemKind::Large);
    // A clock window has no font, so the custom one is dropped instead of being forced on it.
    EXPECT_FALSE(ViewOf(feed).Font.has_value());
}

TEST_F(ItemTest, FeedFetchesWhenItsPeriodHasPassed) {
    const DateTime now = EncodeDate(2020, 1, 1) + 0.5;
    // Half way, 3600 - 1799.5 leaves 1800.5 seconds, which reads as 30 minutes; the half second
    // keeps the value clear of the boundary. With the clock set back, the last fetch lies six
    // hours ahead. It is pulled back to now, so one whole period of an hour remains and not seven
    // hours.
    const struct {
        const char* Name;
        double LastFetchAgo; // days before now; negative = in the future
        int Period;
        bool Fetches;
        const char* Status;
    } cases[] = {
        {"address just set", now.Days(), 0, true, ""},
        {"period passed", 3601 * kSecond, 3600, true, ""},
        {"half way", 1799.5 * kSecond, 3600, false, "Next update: 30 Minutes"},
        {"clock set back", -0.25, 3600, false, "Next update: 1 Hour, 0 Minutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Time.UtcNow = now;
        Item& feed = NewClock(ItemKind::FeedLarge);
        feed.SetFeedAddress("http://127.0.0.1/feed");
        // A period of zero means that the feed stays as SetFeedAddress left it, so LastFetchAgo is
        // not used for that case.
        if (c.Period != 0) {
            feed.RefreshPeriod = c.Period;
            feed.LastFetch = now - c.LastFetchAgo;
        }
        FakeItemView& view = ViewOf(feed);
        view.Calls.clear();
        feed.Update();
        EXPECT_EQ(view.CallsOf("RefreshNow").size(), c.Fetches ? 1u : 0u);
        EXPECT_EQ(view.CallsOf("SetStatusText").empty() ? "" : view.LastOf("SetStatusText"), c.Status);
        // The last fetch becomes now after a fetch and also when a time in the future is
        // corrected; a feed that is merely waiting keeps its old value.
        EXPECT_EQ(feed.LastFetch == now, c.Fetches || c.LastFetchAgo < 0);
    }
}

TEST_F(ItemTest, RateAndLogoUpdatesOnlyCallTheirWindow) {
    Item& rate = NewClock(ItemKind::Rate);
    Item& logo = NewClock(ItemKind::Logo);
    ViewOf(rate).Calls.clear();
    ViewOf(logo).Calls.clear();
    rate.Update();
    logo.Update();
    // A rate passes the whole update to its window in one call, and a logo has nothing to update;
    // neither gets the texts or the alarm state of a clock.
    EXPECT_EQ(ViewOf(rate).Calls, (std::vector<std::string>{"UpdateRate:"}));
    EXPECT_TRUE(ViewOf(logo).Calls.empty());
}

TEST_F(ItemTest, UpdateAndShowKeepsNewItemsHiddenUnderHideAll) {
    for (bool hideAll : {false, true}) {
        Time.HideAll = hideAll;
        Item& clock = NewClock();
        clock.UpdateAndShow();
        EXPECT_EQ(ViewOf(clock).Shown, !hideAll);
        // HideAll holds back only the showing: the alarm text proves that the update itself still
        // ran.
        EXPECT_EQ(ViewOf(clock).LastOf("SetAlarmText"), "No Alarm");
    }
}

TEST_F(ItemTest, ABrokenRuleStillShowsTheItemAndSparesTheOthers) {
    CityDef broken = BrokenRuleCity();
    Item& bad = NewClock();
    Item& good = NewClock();
    bad.SetCity(broken);
    // The exception reaches the caller, but the window is shown all the same, so a city whose rule
    // cannot be worked out does not make its clock vanish.
    EXPECT_THROW(bad.UpdateAndShow(), ConvertError);
    EXPECT_TRUE(ViewOf(bad).Shown);
    ViewOf(good).Calls.clear();
    // UpdateAll has to keep the exception of bad to itself. The daylight flag checked next is the
    // last call of a clock's update, so it shows that good was updated to the end.
    List.UpdateAll();
    EXPECT_EQ(ViewOf(good).LastOf("SetDaylightSaving"), "0");
    bad.SetKind(ItemKind::Small); // the rebuild completes
    EXPECT_EQ(bad.Kind, ItemKind::Small);
    EXPECT_TRUE(ViewOf(bad).Shown);
}

TEST_F(ItemTest, RefreshAllReappliesEveryCityThenUpdates) {
    Item& first = NewClock();
    Item& second = NewClock();
    Cities.City(0).Name = "Renamed";
    List.RefreshAll();
    for (Item* item : {&first, &second}) {
        const auto& calls = ViewOf(*item).Calls;
        auto named = std::find(calls.begin(), calls.end(), "SetCityName:Renamed");
        ASSERT_NE(named, calls.end());
        // The search starts at the new name, so a time text sent before the city was applied again
        // does not count.
        EXPECT_NE(std::find(named, calls.end(), "SetTimeText:00:00"), calls.end());
    }
}

// The update check loads a new database whose cities stand in another order,
// one of them renamed (its old name an alias): after RefreshAll every clock
// shows its own city again, not the one now at its old position. A user city
// lies outside the table and stays.
TEST_F(ItemTest, RefreshAllAfterANewDatabaseFindsEveryClocksCityByName) {
    // Replaces the city tables from database text. While clocks exist, RefreshAll must follow,
    // since that is what finds their cities again.
    const auto load = [this](const std::string& text) {
        TokenReader in(text);
        Cities.Load(in);
    };
    // After the name and the offset come week, day and month of the start of summer time, then the
    // same three for its end. Six zeros mean no summer time, although the two months are equal:
    // Tokyo stays at +9.
    load("ct 0 \"Lisbon\" 0 5 7 3 5 7 10 0 0\nct 0 \"Bombay\" 5.5 0 0 0 0 0 0 0 0\n"
         "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\nct 0 \"Lima\" -5 0 0 0 0 0 0 0 0\n");
    CityDef home;
    home.Name = "Home";
    home.UtcOffset = 2;
    std::vector<Item*> clocks;
    // Clocks 0 to 3 take the table's cities in order and clock 4 the user city, so the list of
    // expected texts below goes by the same index.
    for (const CityDef* city : {&Cities.City(0), &Cities.City(1), &Cities.City(2), &Cities.City(3), &home}) {
        clocks.push_back(&NewClock());
        clocks.back()->SetCity(*city);
    }
    load("ct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\nct 0 \"Lima\" -5 0 0 0 0 0 0 0 0\n"
         "ct 0 \"Mumbai\" 5.5 0 0 0 0 0 0 0 0\nct 0 \"Lisbon\" 0 5 7 3 5 7 10 0 0\n"
         "al \"Bombay\" \"Mumbai\"\n");
    // In January Lisbon's rule, which runs from March to October, adds no hour. Mumbai shows 12:00
    // + 5:30 = 17:30.
    Time.UtcNow = EncodeDate(2026, 1, 10) + EncodeTime(12, 0, 0, 0);
    List.RefreshAll();
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"Lisbon", "12:00"}, {"Mumbai", "17:30"}, {"Tokyo", "21:00"}, {"Lima", "07:00"}, {"Home", "14:00"}};
    for (size_t i = 0; i < clocks.size(); ++i) {
        SCOPED_TRACE(shown[i].first);
        EXPECT_EQ(clocks[i]->CityName(), shown[i].first);
        EXPECT_EQ(ViewOf(*clocks[i]).LastOf("SetCityName"), shown[i].first);
        EXPECT_EQ(ViewOf(*clocks[i]).LastOf("SetTimeText"), shown[i].second);
    }
    // Lisbon has moved from slot 0 to slot 3, and its clock's pointer has moved with it.
    EXPECT_EQ(clocks[0]->City, &Cities.City(3));
    EXPECT_EQ(clocks[4]->City, &home);
    // The clocks go before the tables are emptied, because no RefreshAll follows to find them
    // their cities.
    List.DestroyAllItems();
    load("");
}

// A city the new database has neither by name nor as an alias: its clocks keep
// it, name, offset and rule, as one user city, and the settings are due to be saved.
TEST_F(ItemTest, RefreshAllKeepsACityTheNewDatabaseLacksAsOneUserCity) {
    const auto load = [this](const std::string& text) {
        TokenReader in(text);
        Cities.Load(in);
    };
    load("ct 0 \"Oslo\" 1 5 7 3 5 7 10 59.91 10.75\nct 0 \"Lima\" -5 0 0 0 0 0 0 0 0\n");
    Item& oslo = NewClock();
    oslo.SetCity(Cities.City(0));
    // A second clock at Oslo, to check that both end up sharing one kept city and that the name is
    // reported once.
    Item& alsoOslo = NewClock();
    alsoOslo.SetCity(Cities.City(0));
    Item& lima = NewClock();
    lima.SetCity(Cities.City(1));
    // Malacca takes the slot that Oslo had, so a clock that went by position would silently change
    // its city. Lima keeps slot 1.
    load("ct 0 \"Malacca\" 8 0 0 0 0 0 0 2.2 102.24\nct 0 \"Lima\" -5 0 0 0 0 0 0 0 0\n");
    Time.UtcNow = EncodeDate(2026, 7, 10) + EncodeTime(12, 0, 0, 0);

    EXPECT_EQ(List.RefreshAll(), std::vector<std::string>{"Oslo"});

    ASSERT_EQ(Cities.UserCityCount(), 1);
    const CityDef& kept = Cities.UserCity(0);
    EXPECT_EQ(kept.Name, "Oslo");
    EXPECT_EQ(kept.UtcOffset, 1.0f);
    EXPECT_EQ(
        (std::vector<int>{kept.StartWeek, kept.StartDay, kept.StartMonth, kept.EndWeek, kept.EndDay, kept.EndMonth}),
        (std::vector<int>{5, 7, 3, 5, 7, 10}));
    // Country and coordinates are not carried over, though the database gave Oslo a latitude of
    // 59.91.
    EXPECT_EQ(kept.Country, -1);
    EXPECT_EQ(kept.Latitude, 0.0f);
    for (Item* clock : {&oslo, &alsoOslo}) {
        EXPECT_EQ(clock->City, &kept);
        EXPECT_EQ(ViewOf(*clock).LastOf("SetCityName"), "Oslo");
        // 12:00 plus one hour of offset and one of summer time, which the kept rule grants in
        // July.
        EXPECT_EQ(ViewOf(*clock).LastOf("SetTimeText"), "14:00") << "its summer time too";
    }
    EXPECT_EQ(lima.City, &Cities.City(1));
    EXPECT_TRUE(Settings.Changed);

    // Oslo is a user city by now, which RefreshAll leaves as it is, so nothing is kept or reported
    // a second time.
    EXPECT_TRUE(List.RefreshAll().empty()) << "kept once";
    EXPECT_EQ(Cities.UserCityCount(), 1);
    List.DestroyAllItems();
    // The kept Oslo lies outside the database text, so it is removed by a call of its own.
    Cities.ClearUserCities();
    load("");
}

TEST_F(ItemTest, TitlesOnlyDrivesTheShowContentCheck) {
    Item& feed = NewClock(ItemKind::FeedMedium);
    for (bool titlesOnly : {false, true}) {
        feed.SetTitlesOnly(titlesOnly);
        EXPECT_EQ(feed.TitlesOnly, titlesOnly);
        // The check is the inverse of the setting: titles only means that showing the content is
        // not ticked.
        EXPECT_EQ(ViewOf(feed).ShowContentChecked, !titlesOnly);
    }
}

TEST_F(ItemTest, ConverterAndAlarmDialogGoThroughTheUserInterface) {
    Item& clock = NewClock();
    std::vector<std::string> opened;
    clock.OpenConverter(); // no hooks: nothing happens
    // The hooks are set only now, so the same clock is tried without and with them; the final list
    // shows that the first call left no trace.
    Ui.Converter = [&](Item& v) { opened.push_back("converter:" + v.CityName()); };
    Ui.AlarmDialog = [&](Item& v) { opened.push_back("alarm:" + v.CityName()); };
    clock.OpenConverter();
    clock.OpenAlarmDialog();
    EXPECT_EQ(opened, (std::vector<std::string>{"converter:Greenwich", "alarm:Greenwich"}));
}

} // namespace

} // namespace vorda
