/*
 * Checks how a typed feed address is cleaned up and remembered, and where a hint opens beside the
 * pointer. The history, address and placement functions are tested with plain values; the tests
 * that build widgets call TestApp first, because Qt widgets need an application object. The dialog
 * is driven by a script queued before Ask, since Ask returns only once the dialog has a result.
 * The history vector belongs to the caller and Ask updates it on acceptance.
 */
#include "dialogs/HintPlacement.h"
#include "dialogs/HintWindow.h"
#include "feeds/FeedAddress.h"
#include "feeds/FeedHistory.h"
#include "feeds/FeedPresets.h"
#include "feeds/FeedSettingsDialog.h"
#include "platform/ModalDialog.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

namespace vorda {

TEST(FeedHistory, KeepsTenDistinctNewestFirst) {
    std::vector<std::string> history;
    RememberFeedAddress(history, "a");
    RememberFeedAddress(history, "a");
    EXPECT_EQ(history, std::vector<std::string>{"a"}) << "the same address twice in a row is kept once";
    // With "a" already stored, u1 to u10 make eleven distinct addresses, so the limit of ten drops
    // "a" and leaves u1 last.
    for (int k = 1; k <= 10; ++k)
        RememberFeedAddress(history, "u" + std::to_string(k));
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), "u10");
    EXPECT_EQ(history.back(), "u1") << "the eleventh distinct address pushed the oldest out";
    // A repeated address moves to the front instead of being added again, so the size stays at
    // ten.
    RememberFeedAddress(history, "u5");
    EXPECT_EQ(history.front(), "u5");
    EXPECT_EQ(history.size(), 10u);
}

TEST(TypedFeedAddress, IsTrimmedAndFeedSchemesReadAsWebAddresses) {
    const struct {
        const char* Typed;
        const char* Address;
    } cases[] = {
        {"  http://x.test/rss \t\r\n", "http://x.test/rss"},
        {"feed://x.test/rss", "http://x.test/rss"},
        {" FEED://x.test/rss", "http://x.test/rss"},
        {"feed:https://x.test/rss", "https://x.test/rss"},
        {"Feed:HTTP://x.test/rss", "HTTP://x.test/rss"},
        {"feed:ftp://x.test/rss", "feed:ftp://x.test/rss"},
        {"feed:", "feed:"},
        {"https://x.test/a b", "https://x.test/a b"},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedFeedAddress(c.Typed), c.Address) << '"' << c.Typed << '"';
}

TEST(FeedPresets, AreWebAddressesInListOrder) {
    EXPECT_EQ(FeedPresets[0].Name, "<Select a feed>");
    EXPECT_EQ(FeedPresets[0].Address, "");
    EXPECT_EQ(FeedPresets[10].Name, "Slashdot");
    // Starts at 1 because entry 0 is the prompt, which has no address.
    for (std::size_t k = 1; k < FeedPresets.size(); ++k) {
        const std::string_view address = FeedPresets[k].Address;
        EXPECT_TRUE(address.starts_with("https://") || address.starts_with("http://")) << address;
    }
}

TEST(FeedSettingsDialog, PresetsFillTheBoxAndOkRemembersTheAddress) {
    TestApp();
    FeedSettingsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Feed settings"));
    std::vector<std::string> history{"http://old.test/rss"};
    ModalDialogScript script;
    // Runs during the Ask call below, and its return value becomes the dialog's result.
    script.Push([&](QDialog&) {
        EXPECT_EQ(dialog.PresetBox->currentIndex(), 0);
        EXPECT_EQ(dialog.AddressBox->currentText(), QStringLiteral("http://item.test/feed"));
        EXPECT_EQ(dialog.AddressBox->count(), 1) << "the history is the drop-down list";
        dialog.PresetBox->setCurrentIndex(2);
        EXPECT_EQ(dialog.AddressBox->currentText(), QStringLiteral("https://feeds.bbci.co.uk/news/world/rss.xml"));
        dialog.PresetBox->setCurrentIndex(0);
        EXPECT_EQ(dialog.AddressBox->currentText(), QString()) << "<Select a feed> empties the box";
        dialog.AddressBox->setEditText(QStringLiteral("  feed:https://new.test/atom \n"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(dialog.Ask("http://item.test/feed", history), "https://new.test/atom");
    EXPECT_EQ(history, (std::vector<std::string>{"https://new.test/atom", "http://old.test/rss"}));

    // A rejected dialog gives no value and "x" does not enter the history.
    script.PushResult(QDialog::Rejected);
    EXPECT_EQ(dialog.Ask("x", history), std::nullopt);
    EXPECT_EQ(history.size(), 2u);
}

TEST(HintPlacement, OpensAwayFromTheRightAndBottomEdges) {
    // The hint normally opens 15 pixels right of and below the pointer. At X 1700 it would end at
    // 1700 + 15 + 293 = 2008, so it flips to 1700 - 293 - 15 = 1392; at Y 1000 it would end at
    // 1133, so it flips to 867. Reaching the edge already flips it, while 1611 ends at 1919 and
    // stays.
    const struct {
        int X, Y;
        HintSpot Spot;
    } cases[] = {
        {100, 100, {115, 115}},                                         // plenty of room
        {1700, 100, {1392, 115}},                                       // right edge: to the left of the pointer
        {100, 1000, {115, 867}},                                        // bottom edge: above the pointer
        {1700, 1000, {1392, 867}}, {1612, 100, {1612 - 293 - 15, 115}}, // 1627 + 293 reaches 1920 exactly
        {1611, 100, {1626, 115}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_EQ(PlaceHint(c.X, c.Y, 293, 118, 1920, 1080), c.Spot);
    }
}

TEST(HintWindow, WrapsLongTextAndGrows) {
    TestApp();
    HintWindow hint;
    hint.ShowHint(QStringLiteral("short"), std::nullopt, {10, 10}, {1920, 1080});
    const int shortHeight = hint.height();
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.pos(), QPoint(25, 25));
    EXPECT_EQ(hint.TextLabel->width(), HintWindow::DesignWidth - 2);
    hint.ShowHint(QString(QStringLiteral("many words ")).repeated(60), std::nullopt, {10, 10}, {1920, 1080});
    EXPECT_GT(hint.height(), 3 * shortHeight);
    EXPECT_EQ(hint.width(), HintWindow::DesignWidth);
    EXPECT_EQ(hint.height(), hint.TextLabel->height() + 2);
    // Empty text hides a hint that is already showing.
    hint.ShowHint(QString(), std::nullopt, {10, 10}, {1920, 1080});
    EXPECT_FALSE(hint.isVisible());
}

} // namespace vorda
