/*
 * Drives ItemCreation with scripted dialogs, message boxes, pointer and screens, then reads the
 * resulting item list and the fake views. A creation call asks its dialog first, then any question
 * about a large batch, and reads the pointer only once the user has agreed. The pointer picks the
 * screen, and the new items are placed around it but kept within that screen's usable area. The
 * tests change Chosen, At and Screens between calls, and the answers installed by the fixture read
 * them afresh each time.
 */
#include "app/ItemCreation.h"

#include "base/IndexedArray.h"
#include "model/FakeItemView.h"
#include "platform/MessageBox.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorda {

namespace {

// Answers as each case sets; an unset dialog answers Cancel.
class ScriptedDialogs final : public ItemCreationDialogs {
public:
    std::function<std::vector<const CityDef*>()> PickCitiesAnswer;
    std::function<std::optional<std::string>()> AskFeedAddressAnswer;
    std::function<std::optional<RateChoice>()> AskRateAnswer;
    std::function<QPoint()> PointerAnswer;
    std::function<QRect(QPoint)> ScreenAreaAnswer;

    std::vector<const CityDef*> PickCities() override {
        return PickCitiesAnswer ? PickCitiesAnswer() : std::vector<const CityDef*>{};
    }
    std::optional<std::string> AskFeedAddress() override {
        return AskFeedAddressAnswer ? AskFeedAddressAnswer() : std::nullopt;
    }
    std::optional<RateChoice> AskRate() override { return AskRateAnswer ? AskRateAnswer() : std::nullopt; }
    // Pointer and ScreenArea have no default: calling an empty std::function throws, so the
    // fixture must install both answers before anything is created.
    QPoint Pointer() const override { return PointerAnswer(); }
    QRect ScreenArea(QPoint point) const override { return ScreenAreaAnswer(point); }
};

class ItemCreationTest : public ModelFixture {
protected:
    MessageBoxScript Boxes;
    // The picker's answer hands out pointers into this vector, so it must not be resized while
    // clocks are being created from it.
    std::vector<CityDef> Chosen;
    int PointerReads = 0;
    QPoint At{500, 400};
    // Usable areas of two screens side by side, the first with a panel at its foot.
    std::vector<QRect> Screens{{0, 0, 1920, 1050}, {1920, 0, 1600, 1024}};
    ScriptedDialogs Dialogs;
    // Built from Dialogs and therefore declared after it, since members are initialised in the
    // order of their declaration.
    ItemCreation Creation{List, Settings, Dialogs};

    void SetUp() override {
        TestApp();
        ModelFixture::SetUp();
        Dialogs.PickCitiesAnswer = [this] {
            std::vector<const CityDef*> cities;
            for (const CityDef& city : Chosen)
                cities.push_back(&city);
            return cities;
        };
        Dialogs.PointerAnswer = [this] {
            ++PointerReads;
            return At;
        };
        Dialogs.ScreenAreaAnswer = [this](QPoint point) {
            // The screens stand side by side: the pointer may be on a panel, below the usable area.
            for (const QRect& screen : Screens) {
                // Only x decides. QRect::right() is the last column inside, so the first screen
                // takes 0 to 1919 and the second 1920 to 3519. A pointer at (1915, 1075) still
                // finds the first screen, although its usable area ends at y 1049.
                if (point.x() >= screen.left() && point.x() <= screen.right())
                    return screen;
            }
            return QRect();
        };
    }
    // Replaces the whole choice with n cities named "City 0" upwards, so a test can tell from the
    // name which of them a clock received.
    void Choose(int n) {
        Chosen.assign(AsIndex(n), CityDef{});
        for (std::size_t i = 0; i < Chosen.size(); ++i)
            Chosen[i].Name = "City " + std::to_string(i);
    }
};

TEST_F(ItemCreationTest, MoreThanNineCitiesAskFirstAndOnlyOkCreates) {
    // Nine is the largest batch made without a question and ten the smallest that asks. Where
    // nothing is asked, the scripted answer has no effect on the result.
    const struct {
        int Cities;
        bool Asked;
        bool Answer;
        int Created;
    } cases[] = {{0, false, true, 0}, {9, false, true, 9}, {10, true, false, 0}, {10, true, true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cities);
        List.DestroyAllItems();
        Boxes.Clear();
        Boxes.Answer(c.Answer);
        PointerReads = 0;
        Choose(c.Cities);
        Item* last = Creation.CreateClocks(nullptr);
        EXPECT_EQ(List.Count(), c.Created);
        // The call returns the last clock made, or null when none was.
        EXPECT_EQ(last, c.Created > 0 ? List[c.Created - 1] : nullptr);
        EXPECT_EQ(Boxes.Questions(),
                  c.Asked ? QStringList{QString("Are you sure you want to create %1 Vordas?").arg(c.Cities)}
                          : QStringList{});
        // Even an empty choice reads the pointer once; only a declined question leaves it unread.
        EXPECT_EQ(PointerReads, c.Asked && !c.Answer ? 0 : 1) << "the pointer is read once, after the question";
    }
}

TEST_F(ItemCreationTest, BatchAboveTheLimitStopsWithOneNotice) {
    // The 95 items leave room for five more, so of the ten cities "City 0" to "City 4" get a
    // clock, the last at index 99. The other five are dropped with a single notice, not one each.
    for (int i = 0; i < 95; ++i)
        List.CreateItem();
    Choose(10);
    Boxes.Answer(true);
    Creation.CreateClocks(nullptr);
    EXPECT_EQ(List.Count(), kMaxItems);
    EXPECT_EQ(Notices, std::vector<std::string>{"Sorry, too many clocks."});
    EXPECT_EQ(List[99]->City->Name, "City 4");
}

TEST_F(ItemCreationTest, NewClocksAreLargeAndStartInRowsOfEightAtThePointer) {
    Choose(12);
    Boxes.Answer(true);
    Creation.CreateClocks(nullptr);
    ASSERT_EQ(List.Count(), 12);
    const FakeItemView& first = ViewOf(*List[0]);
    // Sizes are taken from the view so that the expected positions do not depend on what a Large
    // clock measures.
    const int w = first.W, h = first.H;
    EXPECT_EQ(List[0]->Kind, ItemKind::Large);
    // The first clock, not the whole batch, is centred on the pointer at (500, 400). Index 7 ends
    // the first row, seven widths to the right, and index 8 starts the second row under index 0.
    // These exact positions need a batch that fits on the screen from there, or it would be
    // shifted.
    EXPECT_EQ(first.X, 500 - w / 2);
    EXPECT_EQ(first.Y, 400 - h / 2);
    EXPECT_EQ(ViewOf(*List[7]).X, 500 + 7 * w - w / 2);
    EXPECT_EQ(ViewOf(*List[8]).X, 500 - w / 2);
    EXPECT_EQ(ViewOf(*List[8]).Y, 400 + h - h / 2);
    EXPECT_TRUE(ViewOf(*List[11]).Shown);
}

TEST_F(ItemCreationTest, ClockCreateCopiesKindFormatSchemeAndTransparencyOnly) {
    Item& templ = *List.CreateItem();
    templ.SetKind(ItemKind::Small);
    templ.SetFormat(2);
    templ.SetColourScheme(ColourSchemes[5]); // "Mint"
    templ.SetTransparency(2);
    // The label and the note are set only to prove that they stay behind on the template.
    templ.Label = "Desk";
    templ.AddNote(NoteDef{});
    Choose(2);
    Item* last = Creation.CreateClocks(&templ);
    // The template is itself in the list at index 0, so the two new clocks are at 1 and 2.
    ASSERT_EQ(List.Count(), 3);
    EXPECT_EQ(last, List[2]);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Item& clock = *List[i];
        EXPECT_EQ(clock.Kind, ItemKind::Small);
        EXPECT_EQ(clock.Window->Format(), 2);
        EXPECT_EQ(clock.Colours.Name, "Mint");
        EXPECT_EQ(clock.Window->Transparency(), 2);
        EXPECT_EQ(clock.Label, "");
        EXPECT_EQ(clock.Window->NoteCount(), 0);
    }
}

TEST_F(ItemCreationTest, CancelledFeedAndRateDialogsCreateNothing) {
    EXPECT_EQ(Creation.CreateFeed(nullptr), nullptr) << "no feed dialog yet: Cancel";
    EXPECT_EQ(Creation.CreateRate(nullptr), nullptr);
    // The same outcome again, now with dialogs that do answer, but with no value.
    Dialogs.AskFeedAddressAnswer = [] { return std::nullopt; };
    Dialogs.AskRateAnswer = [] { return std::nullopt; };
    EXPECT_EQ(Creation.CreateFeed(nullptr), nullptr);
    EXPECT_EQ(Creation.CreateRate(nullptr), nullptr);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(PointerReads, 0);
}

TEST_F(ItemCreationTest, NewItemsLandWhollyOnTheScreenUnderThePointer) {
    Dialogs.AskFeedAddressAnswer = [] { return std::optional<std::string>("http://127.0.0.1/feed.xml"); };
    Dialogs.AskRateAnswer = [] { return std::optional<RateChoice>(RateChoice{"EUR", "USD", 1.25f}); };
    const auto rect = [](const Item* item) {
        const FakeItemView& view = ViewOf(*item);
        return QRect(view.X, view.Y, view.W, view.H);
    };
    // Each pointer is so near an edge that an item centred on it would stick out. The first one
    // lies below the usable area, as over a tray icon in the panel.
    const struct {
        const char* Name;
        QPoint Pointer;
        QRect Screen;
    } cases[] = {
        {"tray at the bottom right", {1915, 1075}, Screens[0]},
        {"top left corner", {2, 1}, Screens[0]},
        {"second screen's edge", {3519, 1023}, Screens[1]},
        {"second screen's left edge", {1921, 500}, Screens[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        At = c.Pointer;
        Choose(12);
        Boxes.Answer(true);
        // A braced list is evaluated in full, left to right, before the loop body runs. The list
        // then holds the feed, the rate and twelve clocks, and the last pointer is the twelfth
        // clock.
        for (Item* made :
             {Creation.CreateFeed(nullptr), Creation.CreateRate(nullptr), Creation.CreateClocks(nullptr)}) {
            ASSERT_NE(made, nullptr);
            EXPECT_TRUE(c.Screen.contains(rect(made))) << NameOf(made->Kind);
        }
        // The clocks move as one block: still in rows of eight, side by side.
        const int clocks = List.Count() - 12;
        const FakeItemView& first = ViewOf(*List[clocks]);
        for (int i = 0; i < 12; ++i) {
            const QRect clock = rect(List[clocks + i]);
            EXPECT_TRUE(c.Screen.contains(clock)) << "clock " << i;
            // Clock 9, for example, belongs in column 1 of row 1: one width right of the first
            // clock and one height below it.
            EXPECT_EQ(clock.topLeft(), QPoint(first.X + (i % 8) * first.W, first.Y + (i / 8) * first.H));
        }
        // Emptied so that the next case counts its clocks from the same start.
        List.DestroyAllItems();
    }

    // Where the pointer stays clear of the edges, an item is centred on it.
    At = {960, 500};
    const Item* feed = Creation.CreateFeed(nullptr);
    EXPECT_EQ(rect(feed).center(),
              QRect(960 - ViewOf(*feed).W / 2, 500 - ViewOf(*feed).H / 2, ViewOf(*feed).W, ViewOf(*feed).H).center());
    // A batch larger than the screen starts at its top left corner.
    Screens = {{0, 0, 800, 120}};
    At = {700, 100};
    Choose(12);
    Boxes.Answer(true);
    Creation.CreateClocks(nullptr);
    // The feed made above is still at index 0, so index 1 is the first clock of the batch.
    EXPECT_EQ(rect(List[1]).topLeft(), QPoint(0, 0));
}

TEST_F(ItemCreationTest, NoFeedOrRateIsMadeWhileInternetAccessIsSwitchedOff) {
    // Counts the dialogs opened. Both would give a usable answer, so the missing items can only
    // come from the switch, and the count of 0 shows that the user is not even asked.
    int asked = 0;
    Dialogs.AskFeedAddressAnswer = [&asked] {
        ++asked;
        return std::optional<std::string>("http://127.0.0.1/feed.xml");
    };
    Dialogs.AskRateAnswer = [&asked] {
        ++asked;
        return std::optional<RateChoice>(RateChoice{"EUR", "USD", 1.25f});
    };
    Settings.DisableInternet = true;
    EXPECT_EQ(Creation.CreateFeed(nullptr), nullptr);
    EXPECT_EQ(Creation.CreateRate(nullptr), nullptr);
    Settings.DisableInternet = false;
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(ItemCreationTest, FeedAndRateTakeTheDialogsAnswerAtThePointer) {
    Dialogs.AskFeedAddressAnswer = [] { return std::optional<std::string>("http://127.0.0.1/feed.xml"); };
    Dialogs.AskRateAnswer = [] { return std::optional<RateChoice>(RateChoice{"EUR", "USD", 1.25f}); };
    Item* feed = Creation.CreateFeed(nullptr);
    Item* rate = Creation.CreateRate(nullptr);
    ASSERT_NE(feed, nullptr);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(feed->FeedAddress, "http://127.0.0.1/feed.xml");
    EXPECT_EQ(feed->Kind, ItemKind::FeedLarge);
    EXPECT_EQ(rate->Kind, ItemKind::Rate);
    // The fake view keeps the values passed to it, which shows that the first currency of the
    // answer goes to the first place and the second to the second.
    EXPECT_EQ(ViewOf(*rate).LastOf("SetCcy1"), "EUR");
    EXPECT_EQ(ViewOf(*rate).LastOf("SetCcy2"), "USD");
    EXPECT_EQ(ViewOf(*feed).X, 500 - ViewOf(*feed).W / 2);
    // One read for each item, so each is placed where the pointer is at that time.
    EXPECT_EQ(PointerReads, 2);
}

} // namespace

} // namespace vorda
