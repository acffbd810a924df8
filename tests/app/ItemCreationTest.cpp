#include "app/ItemCreation.h"

#include "model/FakeItemView.h"
#include "platform/MessageBox.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

class ItemCreationTest : public ModelFixture {
protected:
    MessageBoxScript Boxes;
    std::vector<CityDef> Chosen;
    int PointerReads = 0;

    void SetUp() override {
        TestApp();
        ModelFixture::SetUp();
        ItemDialogs& dialogs = CreationDialogs();
        dialogs = ItemDialogs{};
        dialogs.PickCities = [this] {
            std::vector<const CityDef*> cities;
            for (const CityDef& city : Chosen)
                cities.push_back(&city);
            return cities;
        };
        dialogs.Pointer = [this] {
            ++PointerReads;
            return QPoint(500, 400);
        };
    }
    void TearDown() override {
        CreationDialogs() = ItemDialogs{};
        ModelFixture::TearDown();
    }
    void Choose(int n) {
        Chosen.assign(n, CityDef{});
        for (int i = 0; i < n; ++i)
            Chosen[i].Name = "City " + std::to_string(i);
    }
};

TEST_F(ItemCreationTest, MoreThanNineCitiesAskFirstAndOnlyOkCreates) {
    const struct {
        int Cities;
        bool Asked;
        bool Answer;
        int Created;
    } cases[] = {{0, false, true, 0}, {9, false, true, 9}, {10, true, false, 0}, {10, true, true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cities);
        Items().DestroyAllItems();
        Boxes.Clear();
        Boxes.Answer(c.Answer);
        PointerReads = 0;
        Choose(c.Cities);
        Vorda* last = CreateClocks(nullptr);
        EXPECT_EQ(Items().Count(), c.Created);
        EXPECT_EQ(last, c.Created > 0 ? Items()[c.Created - 1] : nullptr);
        EXPECT_EQ(Boxes.Questions(),
                  c.Asked ? QStringList{QString("Are you sure you want to create %1 Vordas?").arg(c.Cities)}
                          : QStringList{});
        EXPECT_EQ(PointerReads, c.Asked && !c.Answer ? 0 : 1) << "the pointer is read once, after the question";
    }
}

TEST_F(ItemCreationTest, BatchAboveTheLimitStopsWithOneNotice) {
    for (int i = 0; i < 95; ++i)
        Items().CreateItem();
    Choose(10);
    Boxes.Answer(true);
    CreateClocks(nullptr);
    EXPECT_EQ(Items().Count(), kMaxItems);
    EXPECT_EQ(Notices, std::vector<std::string>{"Sorry, too many clocks."});
    EXPECT_EQ(Items()[99]->City->Name, "City 4");
}

TEST_F(ItemCreationTest, NewClocksAreLargeAndStartInRowsOfEightAtThePointer) {
    Choose(12);
    Boxes.Answer(true);
    CreateClocks(nullptr);
    ASSERT_EQ(Items().Count(), 12);
    const FakeItemView& first = ViewOf(*Items()[0]);
    const int w = first.W, h = first.H;
    EXPECT_EQ(Items()[0]->Kind, 3);
    EXPECT_EQ(first.X, 500 - w / 2);
    EXPECT_EQ(first.Y, 400 - h / 2);
    EXPECT_EQ(ViewOf(*Items()[7]).X, 500 + 7 * w - w / 2);
    EXPECT_EQ(ViewOf(*Items()[8]).X, 500 - w / 2);
    EXPECT_EQ(ViewOf(*Items()[8]).Y, 400 + h - h / 2);
    EXPECT_TRUE(ViewOf(*Items()[11]).Shown);
}

TEST_F(ItemCreationTest, ClockCreateCopiesKindFormatSchemeAndTransparencyOnly) {
    Vorda& templ = *Items().CreateItem();
    templ.SetKind(1);
    templ.Window->SetFormat(2);
    templ.SetColourScheme(ColourSchemes[5]); // "Mint"
    templ.Window->SetTransparency(2, true);
    templ.Label = "Desk";
    templ.Window->AddNote(NoteDef{});
    Choose(2);
    Vorda* last = CreateClocks(&templ);
    ASSERT_EQ(Items().Count(), 3);
    EXPECT_EQ(last, Items()[2]);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vorda& clock = *Items()[i];
        EXPECT_EQ(clock.Kind, 1);
        EXPECT_EQ(clock.Window->Format(), 2);
        EXPECT_EQ(clock.Colours.Name, "Mint");
        EXPECT_EQ(clock.Window->Transparency(), 2);
        EXPECT_EQ(clock.Label, "");
        EXPECT_EQ(clock.Window->NoteCount(), 0);
    }
}

TEST_F(ItemCreationTest, CancelledFeedAndRateDialogsCreateNothing) {
    EXPECT_EQ(CreateFeed(nullptr), nullptr) << "no feed dialog yet: Cancel";
    EXPECT_EQ(CreateRate(nullptr), nullptr);
    CreationDialogs().AskFeedAddress = [] { return std::nullopt; };
    CreationDialogs().AskRate = [] { return std::nullopt; };
    EXPECT_EQ(CreateFeed(nullptr), nullptr);
    EXPECT_EQ(CreateRate(nullptr), nullptr);
    EXPECT_EQ(Items().Count(), 0);
    EXPECT_EQ(PointerReads, 0);
}

TEST_F(ItemCreationTest, NoFeedOrRateIsMadeWhileInternetAccessIsSwitchedOff) {
    int asked = 0;
    CreationDialogs().AskFeedAddress = [&asked] {
        ++asked;
        return std::optional<std::string>("http://127.0.0.1/feed.xml");
    };
    CreationDialogs().AskRate = [&asked] {
        ++asked;
        return std::optional<RateChoice>(RateChoice{"EUR", "USD", 1.25f});
    };
    ThePrefs().DisableInternet = true;
    EXPECT_EQ(CreateFeed(nullptr), nullptr);
    EXPECT_EQ(CreateRate(nullptr), nullptr);
    ThePrefs().DisableInternet = false;
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Items().Count(), 0);
}

TEST_F(ItemCreationTest, FeedAndRateTakeTheDialogsAnswerAtThePointer) {
    CreationDialogs().AskFeedAddress = [] { return std::optional<std::string>("http://127.0.0.1/feed.xml"); };
    CreationDialogs().AskRate = [] { return std::optional<RateChoice>(RateChoice{"EUR", "USD", 1.25f}); };
    Vorda* feed = CreateFeed(nullptr);
    Vorda* rate = CreateRate(nullptr);
    ASSERT_NE(feed, nullptr);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(feed->FeedAddress, "http://127.0.0.1/feed.xml");
    EXPECT_EQ(feed->Kind, 6);
    EXPECT_EQ(rate->Kind, 9);
    EXPECT_EQ(ViewOf(*rate).LastOf("SetCcy1"), "EUR");
    EXPECT_EQ(ViewOf(*rate).LastOf("SetCcy2"), "USD");
    EXPECT_EQ(ViewOf(*feed).X, 500 - ViewOf(*feed).W / 2);
    EXPECT_EQ(PointerReads, 2);
}

} // namespace
