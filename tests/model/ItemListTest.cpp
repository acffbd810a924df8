/*
 * Tests how the list creates, places, limits and destroys items, and what a new item takes over
 * from a template. Create hands CreateClocks freshly made cities and a callback that records the
 * question and returns Answer. The tests then read the list, the notices and the fake windows to
 * see the outcome. Clocks point into Places, so those cities must stay where they are as long as
 * the clocks are used.
 */
#include "FakeItemView.h"

#include "base/IndexedArray.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

class ItemListTest : public ModelFixture {
protected:
    std::vector<CityDef> Places;
    std::vector<std::string> Questions;
    bool Answer = true;

    // The pointers are taken after assign has sized the vector, so they stay good through the
    // loop. A later call with more cities can move the storage, so clocks from an earlier call
    // have to be gone by then; one city after one city reuses the same slot.
    std::vector<const CityDef*> Choose(int n) {
        Places.assign(AsIndex(n), CityDef{});
        std::vector<const CityDef*> chosen;
        for (std::size_t i = 0; i < Places.size(); ++i) {
            Places[i].Name = "City " + std::to_string(i);
            chosen.push_back(&Places[i]);
        }
        return chosen;
    }
    Item* Create(int n, const Item* templ = nullptr, int x = 500, int y = 400) {
        return CreateClocks(List, templ, Choose(n), x, y, [this](const std::string& q) {
            Questions.push_back(q);
            return Answer;
        });
    }
};

TEST_F(ItemListTest, MoreThanNineCitiesNeedAConfirmation) {
    // Nine is the last number that passes without a question. At ten, a "no" creates nothing at
    // all rather than the first nine, and an empty choice does not ask either.
    const struct {
        int Cities;
        bool Answer;
        int Created;
        bool Asked;
    } cases[] = {{9, true, 9, false}, {10, false, 0, true}, {10, true, 10, true}, {0, true, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cities);
        List.DestroyAllItems();
        Questions.clear();
        Answer = c.Answer;
        Create(c.Cities);
        EXPECT_EQ(List.Count(), c.Created);
        EXPECT_EQ(Questions, c.Asked ? std::vector<std::string>{"Are you sure you want to create 10 Vordas?"}
                                     : std::vector<std::string>{});
    }
}

TEST_F(ItemListTest, ClocksFormRowsOfEightCentredOnTheGrid) {
    Item* last = Create(12);
    ASSERT_EQ(List.Count(), 12);
    EXPECT_EQ(last, List[11]);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const Item& clock = *List[i];
        const FakeItemView& view = ViewOf(clock);
        EXPECT_EQ(clock.Kind, ItemKind::Large);
        EXPECT_EQ(clock.Category(), ItemCategory::Clock);
        EXPECT_EQ(clock.City, &Places[AsIndex(i)]);
        EXPECT_TRUE(view.Shown);
        // Clock 9 is column 1 of row 1: 500 + 172 - 86 = 586 across and 400 + 90 - 45 = 445 down.
        // Taking off half the window's size puts its centre on the grid point.
        EXPECT_EQ(view.X, 500 + (i % 8) * 172 - 86);
        EXPECT_EQ(view.Y, 400 + (i / 8) * 90 - 45);
    }
}

TEST_F(ItemListTest, TheListStopsAtOneHundredWithOneNotice) {
    for (int i = 0; i < 95; ++i)
        List.CreateItem();
    // Five of the ten still fit. Creation stops at the sixth, so there is one notice and not five;
    // the direct CreateItem below adds the second.
    Create(10);
    EXPECT_EQ(List.Count(), 100);
    EXPECT_EQ(Notices, std::vector<std::string>{"Sorry, too many clocks."});
    EXPECT_EQ(List.CreateItem(), nullptr);
    EXPECT_EQ(Notices.size(), 2u);
}

TEST_F(ItemListTest, DestroyingMovesTheLastItemIntoTheGap) {
    Item* first = List.CreateItem();
    Item* second = List.CreateItem();
    Item* third = List.CreateItem();
    first->SetKind(ItemKind::Large);
    // Taken before the item goes, as the window can no longer be reached through the item
    // afterwards.
    FakeItemView& window = ViewOf(*first);
    List.DestroyItem(first);
    ASSERT_EQ(List.Count(), 2);
    // The third item fills slot 0 and the second keeps slot 1, so an index or the order of the
    // list does not survive a removal.
    EXPECT_EQ(List[0], third);
    EXPECT_EQ(List[1], second);
    EXPECT_TRUE(window.Closed);
    EXPECT_TRUE(window.Released);
    List.DestroyItem(first); // no longer listed: nothing happens
    EXPECT_EQ(List.Count(), 2);
    List.DestroyAllItems();
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(ItemListTest, TemplateGivesKindFormatSchemeAndTransparencyOnly) {
    Item& templ = *Create(1);
    templ.SetKind(ItemKind::Small);
    templ.SetFormat(2);
    templ.SetTransparency(2);
    templ.AddNote(NoteDef{});
    templ.SetColourScheme(*FindColourScheme("Mint"));
    templ.Label = "Desk";
    templ.Alarms[0].AlarmOn = true;

    Item& copy = *Create(1, &templ, 100, 100);
    const FakeItemView& view = ViewOf(copy);
    EXPECT_EQ(copy.Kind, ItemKind::Small);
    EXPECT_EQ(view.FormatNumber, 2);
    EXPECT_EQ(view.Level, 2);
    EXPECT_EQ(copy.Colours.Name, "Mint");
    EXPECT_EQ(view.NoteCount(), 0);
    EXPECT_EQ(copy.Label, "");
    EXPECT_FALSE(copy.Alarms[0].AlarmOn);
    // The copy is centred by the Small size, not the Large one: 100 - 43 = 57 and 100 - 22 = 78.
    EXPECT_EQ(view.X, 100 - 87 / 2);
    EXPECT_EQ(view.Y, 100 - 22);
}

TEST_F(ItemListTest, FeedAndRateCreation) {
    Item& feed = *CreateFeed(List, nullptr, "http://127.0.0.1/a&b", 300, 300);
    EXPECT_EQ(feed.Kind, ItemKind::FeedLarge);
    EXPECT_EQ(feed.Category(), ItemCategory::Feed);
    EXPECT_EQ(feed.FeedAddress, "http://127.0.0.1/a&b");
    EXPECT_EQ(ViewOf(feed).CallsOf("RefreshNow").size(), 1u); // fetches at once
    FontDef big;
    big.Size = 20;
    feed.SetFont(big);
    feed.SetColourScheme(ColourSchemes[3]);

    Item& copy = *CreateFeed(List, &feed, "http://127.0.0.1/b", 0, 0);
    EXPECT_EQ(copy.Kind, ItemKind::FeedLarge);
    EXPECT_EQ(ViewOf(copy).Font, big);
    EXPECT_EQ(copy.Colours.Name, "Beach");

    // A feed serves as the template of a rate here: its scheme passes over, while the kind stays
    // Rate.
    Item& rate = *CreateRate(List, &feed, "EUR", "JPY", 1.5f, 200, 200);
    EXPECT_EQ(rate.Kind, ItemKind::Rate);
    EXPECT_EQ(rate.Category(), ItemCategory::Rate);
    EXPECT_EQ(rate.Colours.Name, "Beach");
    const auto& calls = ViewOf(rate).Calls;
    auto pair = std::find(calls.begin(), calls.end(), "SetCcy1:EUR");
    // Ends the test if the pair is missing, since the lines below step on from this position.
    ASSERT_NE(pair, calls.end());
    EXPECT_EQ(*(pair + 1), "SetCcy2:JPY");
    EXPECT_EQ(*(pair + 2), "SetStrikePrice:1.500000");
    EXPECT_EQ(*(pair + 3), "UpdateRate:"); // the pair is set before the first update
    EXPECT_TRUE(ViewOf(rate).Shown);
}

} // namespace

} // namespace vorda
