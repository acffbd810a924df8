/*
 * Runs the assembled program through its tray commands, item menus and timer tick, and checks the
 * results in the items, their real windows, the preferences and the settings text. Scripts queued
 * in Dialogs and Boxes answer whatever a command opens, so they must be in place before the
 * command is triggered. Preferences.Changed is set to false just before a step, so that its value
 * afterwards tells whether that step marked something to save. The program makes its dialogs on
 * first use, which means that a test reaching through one of its holders can itself bring a dialog
 * into being.
 */
#include "app/ItemCreation.h"
#include "app/ProgramFixture.h"
#include "app/TrayApplication.h"
#include "dialogs/AboutBox.h"
#include "dialogs/WindowLabelDialog.h"
#include "feeds/FeedSettingsDialog.h"
#include "feeds/FeedWindow.h"

#include "dialogs/CityPicker.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "online/UpdateCheck.h"
#include "online/UpdateDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/Paths.h"
#include "rates/CurrencyPairDialog.h"
#include "rates/RateStore.h"
#include "rates/RateWindow.h"
#include "settings/SettingsFile.h"
#include "support/FakeClockSetter.h"
#include "support/FakeSystemClock.h"
#include "support/QtTestApp.h"
#include "timesvc/ExerciseTimeWindow.h"
#include "timesvc/TimeSyncDialog.h"
#include "timezone/CityTables.h"
#include "windows/ItemWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vorda {

namespace {

TEST_F(ProgramTest, CreateVordaAsksThePickerInMultipleChoiceAndBuildsRealClocks) {
    // Starts as the opposite of the expected value, so the test also fails if the picker script
    // never ran.
    bool multiple = false;
    PickerChooses(10, &multiple);
    // Ten clocks are enough to raise the question. The tests that create one to three clocks queue
    // no answer for it.
    Boxes.Answer(true);
    Vorda->Tray.CreateClocksAction->trigger();
    EXPECT_TRUE(multiple);
    EXPECT_EQ(Boxes.Questions(), QStringList{"Are you sure you want to create 10 Vordas?"});
    ASSERT_EQ(Vorda->Items.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Compares addresses: the item refers to the city in the database itself, not to a copy of
        // it.
        EXPECT_EQ(Vorda->Items[i]->City, &Cities.City(i));
        auto* window = dynamic_cast<ItemWindow*>(Vorda->Items[i]->Window.get());
        ASSERT_NE(window, nullptr) << "built by the real window factory";
        EXPECT_TRUE(window->isVisible());
    }
    // The windows' own register must agree with the item list, so there is one window for each of
    // the ten items and none besides.
    EXPECT_EQ(ItemWindow::ItemWindows().size(), 10u);
}

TEST_F(ProgramTest, CreateFxRateAndATilesCreateAskTheChooserAsLastFilledAndBuildRateTiles) {
    Vorda->Preferences.LastFXFetch = Vorda->Preferences.Now(); // fresh rates: nothing is fetched
    // The day number given with the rate comes back as 46377.000000 in the saved FXCCY line
    // checked at the end.
    Vorda->Rates->List().StoreRate("EUR", "EUR", 1.0f, DateTime(46377));
    Vorda->Rates->List().StoreRate("EUR", "USD", 1.25f, DateTime(46377));
    Vorda->PairChooser->FillCurrencyLists();
    Dialogs.Push([](QDialog& dialog) {
        auto* chooser = qobject_cast<CurrencyPairDialog*>(&dialog);
        if (chooser == nullptr)
            return static_cast<int>(QDialog::Rejected);
        // The script sets the base currency and the strike price; USD as the second currency is
        // what the chooser offers by itself.
        chooser->BaseList->setCurrentText("EUR - Euro");
        chooser->StrikeEdit->setText("1.2");
        return static_cast<int>(QDialog::Accepted);
    });
    Vorda->Tray.CreateRateAction->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 1);
    auto* tile = dynamic_cast<RateWindow*>(Vorda->Items[0]->Window.get());
    ASSERT_NE(tile, nullptr) << "built by the real window factory";
    EXPECT_EQ(tile->GetCcy1() + "/" + tile->GetCcy2(), "EUR/USD");
    EXPECT_EQ(tile->RateLabel->text(), "1.2500");
    // The change is the rate less the strike price: 1.25 - 1.2 = 0.05, shown with four decimals.
    EXPECT_EQ(tile->ChangeLabel->text(), "0.0500");
    EXPECT_TRUE(tile->isVisible());

    // A tile's "Create": the chooser as it was left, the new tile in the template's colours.
    Vorda->Items[0]->SetColourScheme(ColourSchemes[6]);
    Dialogs.Push([](QDialog& dialog) {
        auto* chooser = qobject_cast<CurrencyPairDialog*>(&dialog);
        // If another dialog appears, the null check turns it into an empty string, so the
        // comparison fails instead of the script crashing.
        EXPECT_EQ(chooser ? chooser->BaseList->currentText() : QString(), "EUR - Euro");
        return static_cast<int>(QDialog::Accepted);
    });
    tile->Action("RateCreate")->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 2);
    // "Umi" is the name of the scheme with index 6, which was given to the first tile just before
    // its "Create" was chosen.
    EXPECT_EQ(Vorda->Items[1]->Colours.Name, "Umi");
    const std::string saved = Vorda->Settings->SettingsText();
    // The settings text writes rates, days and strike prices with six decimals, so 1.25 is
    // expected as 1.250000 and 1.2 as 1.200000.
    EXPECT_NE(saved.find("FXCCY \"EUR\" \"USD\" 1.250000 46377.000000\n"), std::string::npos);
    EXPECT_NE(saved.find(" CCY1 \"EUR\"\n CCY2 \"USD\"\n StrikePrice  1.200000\n"), std::string::npos);
    Vorda->Preferences.LastFXFetch = 0;
}

TEST_F(ProgramTest, CreateFeedCreateAndSetFeedUseTheFeedSettingsDialogAndItsHistory) {
    Vorda->Preferences.FeedURLs.clear();
    // Answers the feed settings dialog: the box as it opened, then the address typed.
    const auto answer = [this](const std::string& typed, QString* shown = nullptr) {
        // The address is copied into the script, which runs after this function has returned. The
        // shown pointer is kept as it is, so the string it points to must still exist when the
        // dialog opens.
        Dialogs.Push([typed, shown](QDialog& dialog) {
            auto* feed = qobject_cast<FeedSettingsDialog*>(&dialog);
            if (feed == nullptr)
                return static_cast<int>(QDialog::Rejected);
            if (shown)
                *shown = feed->AddressBox->currentText();
            feed->AddressBox->setEditText(QString::fromStdString(typed));
            return static_cast<int>(QDialog::Accepted);
        });
    };
    // Loopback addresses where nothing listens: the tiles fetch nowhere.
    answer("http://127.0.0.1:1/first.rss");
    Vorda->Tray.CreateFeedAction->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 1);
    auto* tile = dynamic_cast<FeedWindow*>(Vorda->Items[0]->Window.get());
    ASSERT_NE(tile, nullptr) << "built by the real window factory";
    EXPECT_EQ(Vorda->Items[0]->Kind, ItemKind::FeedLarge);
    EXPECT_EQ(tile->ContentHeight, FeedWindow::LargeHeight);
    EXPECT_EQ(Vorda->Items[0]->FeedAddress, "http://127.0.0.1:1/first.rss");
    EXPECT_TRUE(tile->isVisible());

    // "Create" on the tile's menu: a second tile of its size.
    Vorda->Items[0]->SetKind(ItemKind::FeedMedium);
    answer("http://127.0.0.1:1/second.rss");
    // The tray made a FeedLarge tile and its kind was then changed to FeedMedium, so a medium
    // second tile shows that the kind comes from the tile the command was chosen on.
    dynamic_cast<ItemWindow*>(Vorda->Items[0]->Window.get())->Action("FeedCreate")->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 2);
    EXPECT_EQ(Vorda->Items[1]->Kind, ItemKind::FeedMedium);

    // "Set Feed": the box shows the tile's address; OK gives it the new one.
    QString shown;
    answer("http://127.0.0.1:1/third.rss", &shown);
    Vorda->Preferences.Changed = false;
    // The command goes to the second tile, so the box has to open with second.rss, although
    // first.rss is also in the history.
    dynamic_cast<ItemWindow*>(Vorda->Items[1]->Window.get())->Action("FeedSet")->trigger();
    EXPECT_EQ(shown, QStringLiteral("http://127.0.0.1:1/second.rss"));
    EXPECT_EQ(Vorda->Items[1]->FeedAddress, "http://127.0.0.1:1/third.rss");
    EXPECT_TRUE(Vorda->Preferences.Changed);
    // The history runs from newest to oldest. The tile's former address stays in it after "Set
    // Feed" has replaced it, which makes three entries for two tiles.
    EXPECT_EQ(Vorda->Preferences.FeedURLs,
              (std::vector<std::string>{"http://127.0.0.1:1/third.rss", "http://127.0.0.1:1/second.rss",
                                        "http://127.0.0.1:1/first.rss"}));
    const std::string saved = Vorda->Settings->SettingsText();
    // The settings text repeats the FeedURL key once for each address and keeps the newest first.
    EXPECT_NE(saved.find("FeedURL \"http://127.0.0.1:1/third.rss\"\nFeedURL \"http://127.0.0.1:1/second.rss\"\n"),
              std::string::npos);
    Vorda->Preferences.FeedURLs.clear();
}

TEST_F(ProgramTest, SetCityTakesTheSingleChoiceAndMarksTheChange) {
    PickerChooses(1);
    Vorda->Tray.CreateClocksAction->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 1);
    Item& clock = *Vorda->Items[0];

    // Starts as true, so the script has to run and find single selection for the check below to
    // pass.
    bool multiple = true;
    Dialogs.Push([this, &multiple](QDialog& dialog) {
        auto& picker = static_cast<CityPicker&>(dialog);
        multiple = picker.CityList->selectionMode() == QAbstractItemView::ExtendedSelection;
        picker.ChosenCount = 1;
        // The clock was created with city 0, so taking city 5 makes the change visible.
        picker.ChosenCities[0] = &Cities.City(5);
        return static_cast<int>(QDialog::Accepted);
    });
    Vorda->Preferences.Changed = false;
    Command(clock, "ClockCity");
    EXPECT_FALSE(multiple);
    EXPECT_EQ(clock.City, &Cities.City(5));
    EXPECT_TRUE(Vorda->Preferences.Changed);

    Vorda->Preferences.Changed = false; // Cancel changes nothing
    // No answer is queued for this second opening, which here stands for Cancel: the city and the
    // flag must both stay as they were.
    Command(clock, "ClockCity");
    EXPECT_EQ(clock.City, &Cities.City(5));
    EXPECT_FALSE(Vorda->Preferences.Changed);
}

TEST_F(ProgramTest, ItemWindowCommandsReachTheItemListAndAreSaved) {
    PickerChooses(3);
    Vorda->Preferences.Changed = false;
    Vorda->Tray.CreateClocksAction->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 3);
    EXPECT_TRUE(Vorda->Preferences.Changed) << "Create Vorda";
    // Kept as a pointer because its index is about to change: deleting index 0 from three items
    // moves this one from 2 to 0 and leaves the second at 1.
    Item* third = Vorda->Items[2];
    Vorda->Preferences.Changed = false;
    Command(*Vorda->Items[0], "ClockDelete");
    ASSERT_EQ(Vorda->Items.Count(), 2);
    EXPECT_EQ(Vorda->Items[0], third) << "the last item moves into the freed place";
    EXPECT_TRUE(Vorda->Preferences.Changed) << "Delete";

    PickerChooses(2);
    Vorda->Preferences.Changed = false;
    Command(*third, "ClockCreate"); // "Create" on a clock: it is the template
    // Two items were left and two are added, so the new clocks stand at 2 and 3. The last one is
    // compared with the template's kind.
    EXPECT_EQ(Vorda->Items.Count(), 4);
    EXPECT_EQ(Vorda->Items[3]->Kind, third->Kind);
    EXPECT_TRUE(Vorda->Preferences.Changed) << "Create";

    Vorda->Preferences.Changed = false;
    // Cancel is the case where the flag must stay false, since no clock is created.
    Dialogs.PushResult(QDialog::Rejected);
    Command(*third, "ClockCreate");
    EXPECT_FALSE(Vorda->Preferences.Changed) << "a cancelled Create changes nothing";
}

// In the picker opened from a clock, the clock's user city is deleted (OK to
// closing its clocks), then another city is chosen: the clock is gone, and
// neither "Set City" nor "Create" may touch it afterwards.
TEST_F(ProgramTest, PickerThatClosedTheCallingClockLeavesItAlone) {
    // Each case names the command, runs it on the clock, and gives the number of items left. "Set
    // City" leaves none because its clock is gone, while "Create" still makes a new one and leaves
    // 1.
    const struct {
        const char* Command;
        std::function<void(Item&)> Run;
        int ItemsAfter;
    } cases[] = {
        {"Set City", [](Item& clock) { Command(clock, "ClockCity"); }, 0},
        {"Create", [](Item& clock) { Command(clock, "ClockCreate"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        auto city = std::make_unique<CityDef>();
        city->Name = "Camp";
        // The database takes ownership of the city. The reference is good until the picker script
        // deletes the city, so it is used just for setting up the clock.
        CityDef& camp = Cities.AddUserCity(std::move(city));
        Item& clock = *Vorda->Items.CreateItem();
        clock.SetKind(ItemKind::Small);
        clock.SetCity(camp);
        // Plays the user's steps inside the open picker: select the one user city, delete it, go
        // over to all cities, choose the first and accept. The calling command is still waiting
        // for the result while its clock is destroyed.
        Dialogs.Push([this](QDialog& dialog) {
            auto& picker = static_cast<CityPicker&>(dialog);
            picker.CountryTree->setCurrentItem(
                picker.CountryTree->findItems("<User Cities>", Qt::MatchExactly).front());
            picker.CityList->setCurrentItem(picker.CityList->topLevelItem(0));
            // Queued before DeleteCities, which asks about closing the city's clocks while it
            // runs.
            Boxes.Answer(true);
            picker.DeleteCities();
            picker.CountryTree->setCurrentItem(picker.CountryTree->findItems("<All Cities>", Qt::MatchExactly).front());
            picker.CityList->setCurrentItem(picker.CityList->topLevelItem(0));
            picker.AcceptChoice();
            // The result is read from the picker, so the script reports OK only if AcceptChoice
            // really accepted the choice.
            return picker.result();
        });
        Vorda->Preferences.Changed = false;
        // The clock is destroyed during this call, so the reference must not be used after it.
        c.Run(clock);
        EXPECT_EQ(Cities.UserCityCount(), 0);
        ASSERT_EQ(Vorda->Items.Count(), c.ItemsAfter);
        if (c.ItemsAfter == 1) {
            // The lost clock was Small. A Large one here therefore shows that the kind was not
            // read from the vanished template.
            EXPECT_EQ(Vorda->Items[0]->Kind, ItemKind::Large) << "a Large clock: the template is gone";
        }
        EXPECT_TRUE(Vorda->Preferences.Changed) << "the user city was deleted";
        // Empties the list so that the next case counts from zero again.
        Vorda->Items.DestroyAllItems();
    }
}

// Start-up makes the tray alone; a dialog is made when its command is chosen or its schedule is due.
TEST_F(ProgramTest, DialogsAreMadeOnFirstUse) {
    // The order of this list matters: the expected results further down are set by position, with
    // time sync at 6, about at 9 and the automatic update check at 15. A new holder added in the
    // middle would shift them, and the size of 16 given below has to match as well.
    const auto made = [this] {
        return std::vector<bool>{
            Vorda->AlarmSettings.Made(),  Vorda->CityChoice.Made(),   Vorda->ConnectionSettings.Made(),
            Vorda->Converter.Made(),      Vorda->VordaSync.Made(),    Vorda->AddProfile.Made(),
            Vorda->TimeSync.Made(),       Vorda->ExerciseTime.Made(), Vorda->LabelEditor.Made(),
            Vorda->About.Made(),          Vorda->Update.Made(),       Vorda->WorldMap.Made(),
            Vorda->PairChooser.Made(),    Vorda->FeedSettings.Made(), Vorda->Hint.Made(),
            Vorda->AutomaticUpdate.Made()};
    };
    const std::vector<bool> none(16, false);
    EXPECT_EQ(made(), none);
    // Looks past the holders at Qt's own list of windows, so a dialog built at start by some other
    // route would be found too.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(window), nullptr) << window->objectName().toStdString();

    Vorda->Preferences.TimeServerUpdate = 0; // manually
    Vorda->Preferences.AutoUpdateManual = 1;
    Vorda->Tray.Tick();
    EXPECT_EQ(made(), none) << "nothing due";

    Vorda->Preferences.AutoUpdateManual = 0;
    Vorda->Preferences.AutoUpdateNext = DateTime(); // due since before start
    Vorda->Preferences.TimeServerUpdate = 3;
    Vorda->Preferences.TimeServerNext = DateTime();
    Vorda->Preferences.TimeServer = "";
    Vorda->Tray.Tick();
    // Made() is asked before the arrow is used, because reaching through a holder makes its object
    // and the check would then prove nothing.
    EXPECT_TRUE(Vorda->AutomaticUpdate.Made()) << "the due check runs";
    EXPECT_TRUE(Vorda->AutomaticUpdate->Busy());
    EXPECT_FALSE(Vorda->Update.Made()) << "without its dialog";
    ASSERT_TRUE(Vorda->TimeSync.Made()) << "the due sync runs";
    EXPECT_EQ(Vorda->TimeSync->LastUpdateText->text(), "Error code 89");

    Vorda->Tray.AboutAction->trigger();
    EXPECT_TRUE(Vorda->About->isVisible());
    // Starts from the state with nothing made and turns on three places, so any further dialog
    // made along the way fails the comparison.
    std::vector<bool> expected = none;
    expected[6] = expected[9] = expected[15] = true; // time sync, about, the update check
    EXPECT_EQ(made(), expected);
    Vorda->About->close();
}

TEST_F(ProgramTest, TimeSyncOpensModallyAndItsScheduleRunsFromTheTickWhileClosed) {
    Dialogs.Push([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Time Sync");
        return static_cast<int>(QDialog::Accepted);
    });
    Vorda->Tray.TimeSyncAction->trigger();
    // The modal opening is counted once. The scheduled sync that follows has to work without
    // showing the dialog.
    EXPECT_EQ(Dialogs.Shown(), 1);

    // Due since before start: the first tick starts a sync (to a server nobody answers on).
    Vorda->Preferences.TimeServer = "";
    Vorda->Preferences.TimeServerUpdate = 3;
    Vorda->Preferences.TimeServerNext = DateTime();
    Vorda->Tray.Tick();
    // 168 hours are 7 days of 24 hours, the interval that the update setting of 3 gives. The next
    // time is set although this sync failed.
    EXPECT_EQ(Vorda->TimeSync->NextSyncText->text(), "Next in 168.0 hours");
    EXPECT_EQ(Vorda->TimeSync->LastUpdateText->text(), "Error code 89");
    // The fake records the moments the clock is set to; a sync that ends in an error must not set
    // it.
    EXPECT_TRUE(ClockSetting.Moments.empty());
    EXPECT_FALSE(Vorda->Tray.ExerciseTimeAction->isVisible()) << "the Exercise Time entry stays hidden";
}

TEST_F(ProgramTest, ExerciseTimeKeysReachItsWindowAndAreNeverWritten) {
    const DateTime start = EncodeDate(2011, 12, 23) + EncodeTime(14, 5, 9, 0);
    const DateTime reference = EncodeDate(2011, 12, 23) + EncodeTime(9, 0, 0, 0);
    const DateTime chosen = EncodeDate(2012, 2, 29) + EncodeTime(23, 59, 58, 0);
    // Each time key lists hour, minute, second, millisecond, year, month and day. "14 5 9 0 2011
    // 12 23" is thus 14:05:09 on 23 December 2011, the start value built above. The chosen time
    // falls on 29 February, which also exercises a leap day.
    Vorda->Settings->ApplySettingsText(
        "ETMaster \"10.1.2.3\"\nETStartTime 14 5 9 0 2011 12 23\nETRefTime 9 0 0 0 2011 12 23\n"
        "ETSyncTime 23 59 58 0 2012 2 29\nETSlaveEnabled\n");
    // Applying the text reads the keys; this call then hands them on to the window and the time
    // values.
    Vorda->ShowSettingsRead();
    ExerciseTimeWindow& window = *Vorda->ExerciseTime;
    EXPECT_EQ(window.MasterHostEdit->text(), "10.1.2.3");
    EXPECT_DOUBLE_EQ(Vorda->Time.ExerciseBase.Days(), start.Days());
    EXPECT_DOUBLE_EQ(Vorda->Time.ExerciseReference.Days(), reference.Days());
    EXPECT_DOUBLE_EQ(window.ChosenTime().Days(), chosen.Days());
    EXPECT_TRUE(window.ActivateSlaveCheck->isChecked());
    EXPECT_EQ(window.SlaveStatus->text(), "Connecting..");
    EXPECT_FALSE(window.isVisible()) << "the keys start the roles without the window";
    // Ends the slave role that the ETSlaveEnabled key started.
    window.ActivateSlaveCheck->setChecked(false);
    const std::string text = Vorda->Settings->SettingsText();
    // The search is for the two capitals anywhere in the text, so another key or value that
    // contained "ET" would fail this check as well.
    EXPECT_EQ(text.find("ET"), std::string::npos) << text;
}

TEST_F(ProgramTest, AboutBoxOpensFromTheTrayTheItemMenusAndTheSettings) {
    // Closes the box between the routes; if it stayed open, the next visibility check would pass
    // without its command having done anything. A failed assertion in here leaves the lambda, not
    // the whole test.
    auto reset = [this] {
        Vorda->About->close();
        ASSERT_FALSE(Vorda->About->isVisible());
    };
    Vorda->Tray.AboutAction->trigger();
    EXPECT_TRUE(Vorda->About->isVisible()) << "tray menu";
    reset();
    PickerChooses(1);
    Vorda->Tray.CreateClocksAction->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 1);
    Command(*Vorda->Items[0], "ClockAbout"); // every item menu's "About" and the picture double-clicks
    EXPECT_TRUE(Vorda->About->isVisible()) << "item windows";
    reset();
    // The flag is a request for one showing: the tick opens the box and clears it, so later ticks
    // do not open the box again.
    Vorda->Preferences.ShowAboutPending = true; // "ShowAbout" read from the settings file
    Vorda->Tray.Tick();
    EXPECT_TRUE(Vorda->About->isVisible()) << "settings, at the next tick";
    EXPECT_FALSE(Vorda->Preferences.ShowAboutPending);
    reset();
}

TEST_F(ProgramTest, SetLabelClearThenOkRemovesTheLargeClocksStrip) {
    PickerChooses(1);
    Vorda->Tray.CreateClocksAction->trigger();
    ASSERT_EQ(Vorda->Items.Count(), 1);
    Item& clock = *Vorda->Items[0];
    clock.SetKind(ItemKind::Large);
    auto* window = static_cast<ItemWindow*>(clock.Window.get());
    window->SetLabelText("Head office");
    // The strip must exist first, or finding none at the end would not show that clearing the
    // label removed it.
    ASSERT_NE(window->LabelStrip, nullptr);

    QString shown;
    Dialogs.Push([&shown](QDialog& dialog) {
        auto& editor = static_cast<WindowLabelDialog&>(dialog);
        shown = editor.LabelField->text();
        // The script clicks the dialog's real buttons and returns the dialog's own result, so the
        // clearing of the field and the acceptance by OK are both part of what is tested.
        editor.ClearButton->click();
        editor.OkButton->click();
        return editor.result();
    });
    Vorda->Preferences.Changed = false;
    window->EditLabel();
    EXPECT_EQ(shown, QStringLiteral("Head office"));
    EXPECT_EQ(clock.Label, "");
    EXPECT_EQ(window->LabelStrip, nullptr);
    EXPECT_TRUE(Vorda->Preferences.Changed);
}

// A layout taken over from a larger screen: its clocks are shown on this one, and the
// places they came with stay theirs (and so the file's).
TEST_F(ProgramTest, LayoutFromALargerScreenIsShownOnThisOneAndKeepsItsPlaces) {
    const QSize desktop = ItemWindow::DesktopSize();
    // Both places lie beyond the desktop whatever its size: on one of 1920 by 1080 they would be
    // 3420 and 1980.
    const int farX = desktop.width() + 1500;
    const int farY = desktop.height() + 900;
    const std::string layout = "New \"Large\"\n X  " + std::to_string(farX) + "\n Y  " + std::to_string(farY) +
                               "\n City  \"Tokyo\"\n Format  1\nEnd\n";
    // The layout is applied as text in the same form as the item files, so the clock is built by
    // the ordinary reading of "New" to "End".
    Vorda->Settings->ApplyLayout(layout, LayoutSource::ServiceCopy);
    ASSERT_EQ(Vorda->Items.Count(), 1);
    const Item& clock = *Vorda->Items[0];
    const auto* window = static_cast<const ItemWindow*>(clock.Window.get());
    // The whole window has to lie inside the desktop, not just its top left corner.
    EXPECT_TRUE(QRect(QPoint(0, 0), desktop).contains(window->geometry())) << "not on the screen";
    // The item keeps the place from the layout while its window stands elsewhere. Copying the
    // window's position back into the item would lose the layout for the larger screen.
    EXPECT_EQ(clock.Left, farX);
    EXPECT_EQ(clock.Top, farY);
}

// Where windows cannot be placed, one notice says so, once a run: at start where the
// platform has no window places, or when the desktop showed a clock elsewhere than it was
// put. "Do not show again" is kept in the settings and silences it.
TEST_F(ProgramTest, UnplaceableWindowsAreToldOnceARunUntilSilenced) {
    ItemWindow::OverridePositionsKnown(true);
    Vorda->ShowSettingsRead();
    // Events are processed before the notices are read, so that one posted to the event queue is
    // counted as well.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Boxes.Notices().empty()) << "windows are placed where they are put";

    ItemWindow::OverridePositionsKnown(false);
    Vorda->Preferences.Changed = false;
    // Set before the notice can appear, because the script ticks the check while it answers the
    // box.
    Boxes.CheckDoNotShowAgain(true);
    Vorda->ShowSettingsRead();
    QCoreApplication::processEvents();
    ASSERT_EQ(Boxes.Notices().size(), 1);
    EXPECT_TRUE(Boxes.Notices().front().contains(QStringLiteral("keeps the saved places")));
    EXPECT_TRUE(Vorda->Preferences.PlacementMessageOff);
    EXPECT_TRUE(Vorda->Preferences.Changed);

    // With the silencing taken back, the once-a-run rule is all that can hold back a second
    // notice, so the count of 1 tests that rule by itself.
    Vorda->Preferences.PlacementMessageOff = false;
    Vorda->ShowSettingsRead();
    QCoreApplication::processEvents();
    EXPECT_EQ(Boxes.Notices().size(), 1) << "once a run";
    // The override belongs to the class and not to this test's program, so it is removed for the
    // tests that follow in the same process.
    ItemWindow::OverridePositionsKnown(std::nullopt);
}

TEST_F(ProgramTest, ClockShownElsewhereThanPutIsToldUnlessSilenced) {
    // The silenced pass comes first because the notice appears once a run. In the other order, the
    // silenced pass would stay quiet even if the preference were ignored.
    for (const bool silenced : {true, false}) {
        SCOPED_TRACE(silenced);
        Boxes.Clear();
        Vorda->Preferences.PlacementMessageOff = silenced;
        PickerChooses(1);
        Vorda->Tray.CreateClocksAction->trigger();
        // The new clock is the last in the list; in the second pass the clock of the first pass is
        // still there before it.
        auto* window = static_cast<ItemWindow*>(Vorda->Items[Vorda->Items.Count() - 1]->Window.get());
        ASSERT_TRUE(window->isVisible());
        const QPoint put = window->pos();
        window->move(put + QPoint(37, 21)); // the compositor's place for it
        QCoreApplication::processEvents();
        // The move differs from the place the program chose, so it counts as the desktop's doing
        // and raises one notice unless silenced.
        EXPECT_EQ(Boxes.Notices().size(), silenced ? 0 : 1);
        // The item must still hold the place from before the move, without the added 37 and 21.
        EXPECT_EQ(QPoint(Vorda->Items[Vorda->Items.Count() - 1]->Left, Vorda->Items[Vorda->Items.Count() - 1]->Top),
                  put)
            << "the place it was put at stays the saved one";
    }
}

} // namespace

} // namespace vorda
