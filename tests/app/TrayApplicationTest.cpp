/*
 * Drives the tray form through its menu, ticks, tip, balloons and closing, with a fake clock in
 * place of the system's. The form announces work through signals; the fixture answers them with
 * replaceable handlers that by default append a name to Steps, so a test can check which signals
 * came and in what order. Most tests call Tick or RefreshUtc directly, and only the timer test
 * waits for a real timer. Tests that close the form or open boxes run an event loop and post the
 * closing action beforehand, because the call that opens the box or runs the loop blocks.
 */
#include "app/TrayApplication.h"
#include "base/Tokens.h"
#include "model/Stopwatch.h"
#include "platform/Captions.h"
#include "platform/MessageBox.h"
#include "support/BrokenCity.h"
#include "timezone/CityTables.h"

#include "model/FakeItemView.h"
#include "support/FakeSystemClock.h"
#include "support/QtTestApp.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vorda {

namespace {

class TrayApplicationTest : public ModelFixture {
protected:
    FakeSystemClock Clock;
    std::unique_ptr<TrayApplication> Form;
    // Names of the signals answered so far, in the order they arrived.
    std::vector<std::string> Steps;
    // What the program would do on each of the form's signals; unset: nothing.
    struct {
        std::function<void()> TimeSyncScheduleDue, UpdateScheduleDue, About, Help, Save, TickDone, CreateClocks,
            CreateFeed, CreateRate;
    } On;

    void SetUp() override {
        TestApp();
        ModelFixture::SetUp();
        // Cleared so that a tick raises About, Help or a refresh only in tests that ask for it.
        Settings.ShowAboutPending = Settings.ShowHelpPending = Settings.RefreshAllPending = false;
        // Local time 10:15:42 with a bias of -60 minutes gives 09:15:42 UTC, which the expected
        // texts below build on.
        Clock.Local = EncodeDate(2011, 3, 27) + EncodeTime(10, 15, 42, 0);
        Clock.Bias = -60;
        Form = std::make_unique<TrayApplication>(Clock, Settings, Time, List);
        // Makes a handler that appends its name. Only the pointer is captured, which is enough
        // because the names are string literals.
        const auto record = [this](const char* step) { return [this, step] { Steps.emplace_back(step); }; };
        On.TimeSyncScheduleDue = record("ShowNext");
        On.UpdateScheduleDue = record("CheckSchedule");
        On.About = record("About");
        On.Help = record("Help");
        // Stands in for writing the settings file: like a successful save it clears Changed, so
        // that a later tick has nothing left to save.
        On.Save = [this] {
            Steps.emplace_back("Save");
            Settings.Changed = false;
        };
        On.TickDone = record("SyncStatus");
        On.CreateClocks = record("CreateClocks");
        On.CreateFeed = record("CreateFeed");
        On.CreateRate = record("CreateRate");
        // Connects a signal to the member of On itself, not to a copy of its function. A test can
        // therefore replace or clear a handler after SetUp and the next signal uses the new one.
        // An empty function is skipped, as calling it would throw.
        const auto answer = [this](auto signal, std::function<void()>& step) {
            QObject::connect(Form.get(), signal, Form.get(), [&step] {
                if (step)
                    step();
            });
        };
        answer(&TrayApplication::TimeSyncScheduleDue, On.TimeSyncScheduleDue);
        answer(&TrayApplication::UpdateScheduleDue, On.UpdateScheduleDue);
        answer(&TrayApplication::AboutRequested, On.About);
        answer(&TrayApplication::HelpRequested, On.Help);
        answer(&TrayApplication::SaveDue, On.Save);
        answer(&TrayApplication::TickDone, On.TickDone);
        answer(&TrayApplication::CreateClocksRequested, On.CreateClocks);
        answer(&TrayApplication::CreateFeedRequested, On.CreateFeed);
        answer(&TrayApplication::CreateRateRequested, On.CreateRate);
    }
    // The form goes first: it was built on the fixture's clock, settings, time and list, and its
    // connections refer to On and Steps.
    void TearDown() override {
        Form.reset();
        // After a close request no box opens any more; that must not carry over into the next
        // test.
        ReopenBoxes();
        ModelFixture::TearDown();
    }

    // Every balloon shown from now on, as "title|text".
    std::shared_ptr<QStringList> Balloons() {
        // Shared between the caller and the connection, which lasts as long as the form, so the
        // list stays valid even if a balloon comes after the test has dropped its pointer.
        auto shown = std::make_shared<QStringList>();
        QObject::connect(Form.get(), &TrayApplication::BalloonShown,
                         [shown](const QString& title, const QString& text) { shown->append(title + "|" + text); });
        return shown;
    }

    // A Large clock on the first city of the table; tests that need another city set it
    // afterwards.
    Item& NewClock() {
        Item* item = List.CreateItem();
        item->SetKind(ItemKind::Large);
        item->SetCity(Cities.City(0));
        return *item;
    }
};

TEST_F(TrayApplicationTest, MenuHasEveryEntryInOrderWithTheHiddenOnes) {
    struct Entry {
        const char* Name;
        const char* Caption; // "-" for separators
        bool Visible;
        bool Checkable;
    };
    // Listed in menu order, since the entries are compared by position. Hidden entries are listed
    // too: they are in the menu and merely not visible.
    const Entry expected[] = {
        {"AboutAction", "About", true, false},
        {"HelpAction", "Help", true, false},
        {"AlwaysOnTopAction", "Always on top", true, true},
        {"ToolsSeparator", "-", false, false},
        {"WorldMapAction", "World Map", false, false},
        {"ExerciseTimeAction", "Exercise Time", false, false},
        {"StopwatchSeparator", "-", true, false},
        {"StopwatchAction", "Stopwatch", true, false},
        {"OnlineSeparator", "-", true, false},
        {"TimeSyncAction", "Time Sync", true, false},
        {"VordaSyncAction", "Vorda Sync", true, false},
        {"UpdateAction", "Automatic Update", true, false},
        {"ConnectionSettingsAction", "Connection Settings", true, false},
        {"CreateSeparator", "-", true, false},
        {"CreateClocksAction", "Create Vorda", true, false},
        {"CreateFeedAction", "Create Feed", true, false},
        {"CreateRateAction", "Create FX Rate", true, false},
        {"ProfileSeparator", "-", true, false},
        {"ProfileMenuAction", "Profile", true, false},
        {"HideAllAction", "Hide All", true, true},
        {"ExitSeparator", "-", true, false},
        {"ExitAction", "Exit", true, false},
    };
    const QList<QAction*> actions = Form->TrayMenu->actions();
    // Has to stop the test on a mismatch, because the loop indexes expected by the menu's size.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Entry& e = expected[i];
        SCOPED_TRACE(e.Name);
        const QAction* action = actions[i];
        EXPECT_EQ(action->objectName(), e.Name);
        EXPECT_EQ(action->isSeparator(), std::string(e.Caption) == "-");
        if (!action->isSeparator()) {
            EXPECT_EQ(PlainCaption(action->text()), e.Caption);
        }
        EXPECT_EQ(action->isVisible(), e.Visible);
        EXPECT_EQ(action->isCheckable(), e.Checkable);
        // Holds for the checkable entries too: a new form starts with nothing ticked.
        EXPECT_FALSE(action->isChecked());
    }
    QStringList profile;
    for (const QAction* action : Form->ProfileMenu->actions())
        profile << (action->isSeparator() ? QStringLiteral("-") : PlainCaption(action->text()));
    EXPECT_EQ(profile, QStringList({"-", "Add Profile", "Delete Profile"}));
}

// Two failures are planted, a clock whose city has a broken rule and a handler that throws. The
// clock created after the broken one must still be updated, and the steps after the throw must
// still run.
TEST_F(TrayApplicationTest, TickRunsItsStepsInOrderAndSurvivesFailures) {
    CityDef broken = BrokenRuleCity();
    Item& bad = NewClock();
    bad.SetCity(broken);
    Item& good = NewClock();
    On.UpdateScheduleDue = [this] {
        Steps.emplace_back("CheckSchedule");
        throw std::runtime_error("schedule failed");
    };
    // Reads the good clock's text at the moment TickDone arrives, which shows that the clocks were
    // updated before that signal: 10:15 local less 60 minutes is 09:15.
    On.TickDone = [this, &good] { Steps.push_back("SyncStatus after " + ViewOf(good).LastOf("SetTimeText")); };
    Settings.ShowAboutPending = true; // a settings file asked for the About box
    Settings.ShowHelpPending = true;
    // Forgets the calls made while setting up, so the time text found later can only come from
    // this tick.
    ViewOf(good).Calls.clear();

    Form->Tick();

    EXPECT_EQ(Steps, (std::vector<std::string>{"ShowNext", "CheckSchedule", "About", "Help", "Save",
                                               "SyncStatus after 09:15"}));
    EXPECT_FALSE(Settings.ShowAboutPending);
    EXPECT_FALSE(Settings.ShowHelpPending);
}

TEST_F(TrayApplicationTest, ManyChangesInOneSecondSaveOnceAtTheNextTick) {
    for (int i = 0; i < 10; ++i)
        Settings.MarkChanged();
    EXPECT_TRUE(Steps.empty()) << "nothing is written before the tick";
    Form->Tick();
    Form->Tick();
    // Save's handler cleared Changed during the first tick, so the second tick adds no further
    // save.
    EXPECT_EQ(std::count(Steps.begin(), Steps.end(), "Save"), 1);
}

// The city is renamed in the table after the clock took it over; the pending flag makes the tick
// hand the cities out again, and the tick clears the flag.
TEST_F(TrayApplicationTest, RefreshAllReappliesCitiesBeforeTheUpdate) {
    Item& clock = NewClock();
    Cities.City(0).Name = "Renamed";
    Settings.RefreshAllPending = true;
    Form->Tick();
    EXPECT_EQ(ViewOf(clock).LastOf("SetCityName"), "Renamed");
    EXPECT_FALSE(Settings.RefreshAllPending);
}

// A new database from the update check lists the cities in another order, one
// of them renamed: after the next tick each clock shows its own city.
TEST_F(TrayApplicationTest, AfterANewDatabaseTheNextTickShowsEveryClocksOwnCity) {
    // Replaces the city table with the one parsed from the text.
    const auto load = [this](const std::string& text) {
        TokenReader in(text);
        Cities.Load(in);
    };
    load("ct 0 \"Rangoon\" 6.5 0 0 0 0 0 0 0 0 ct 0 \"Quito\" -5 0 0 0 0 0 0 0 0");
    Item& yangon = NewClock();
    Item& quito = NewClock();
    quito.SetCity(Cities.City(1));
    // Both cities swap places and Rangoon becomes Yangon, linked by the "al" entry. A clock
    // matched by its old position would now show the other city, and one matched by name alone
    // would not find Rangoon.
    load("ct 0 \"Quito\" -5 0 0 0 0 0 0 0 0 ct 0 \"Yangon\" 6.5 0 0 0 0 0 0 0 0 al \"Rangoon\" \"Yangon\"");
    Settings.RefreshAllPending = true;
    Form->Tick();
    EXPECT_EQ(ViewOf(yangon).LastOf("SetCityName"), "Yangon");
    EXPECT_EQ(ViewOf(quito).LastOf("SetCityName"), "Quito");
    // 09:15 UTC less Quito's 5 hours.
    EXPECT_EQ(ViewOf(quito).LastOf("SetTimeText"), "04:15");
    // The clocks go before the table is emptied, so none is left showing a city that is no longer
    // there.
    List.DestroyAllItems();
    load("");
}

TEST_F(TrayApplicationTest, RefreshUtcAddsTheBiasAndFallsBackToZeroWithABalloon) {
    const auto balloons = Balloons();
    Form->RefreshUtc();
    // The clock gives the bias in minutes and Time keeps it in days: -60 / 1440 is about -0.0417.
    EXPECT_DOUBLE_EQ(Time.LocalBias, -60.0 / 1440);
    // Days are floating-point numbers; 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(Time.UtcNow.Days(), (EncodeDate(2011, 3, 27) + EncodeTime(9, 15, 42, 0)).Days(), 1e-9);
    EXPECT_TRUE(Form->TipText().endsWith(" 10:15")) << Form->TipText().toStdString();
    EXPECT_TRUE(balloons->empty());

    // With the offset unreadable the bias becomes 0, not the last good value, so UTC equals the
    // local reading of 10:15:42.
    Clock.BiasError = "no zone";
    Form->RefreshUtc();
    EXPECT_EQ(Time.LocalBias, 0.0);
    EXPECT_NEAR(Time.UtcNow.Days(), Clock.Local.Days(), 1e-9);
    ASSERT_EQ(balloons->size(), 1u);
    EXPECT_EQ((*balloons)[0], "Vorda|Error reading GMT offset: no zone");
}

TEST_F(TrayApplicationTest, TipShowsTheStopwatchWhileItRunsFromTheTick) {
    Stopwatch watch;
    Form->ShowInTip(watch);
    Form->RefreshUtc();
    // Clock.Local stays fixed in this test, so any later difference from this text is due to the
    // stopwatch alone.
    const QString plain = Form->TipText();
    EXPECT_FALSE(plain.contains(QStringLiteral("Stopwatch")));

    Clock.Steady = 10'000;
    watch.Start(Clock.Steady);
    // 83,400 ms are 1 minute and 23.4 seconds; the tip shows whole seconds, so 1:23.
    Clock.Steady += 83'400; // 1:23.4 into the run
    EXPECT_EQ(Form->TipText(), plain) << "only the tick changes the tip";
    Form->Tick();
    EXPECT_EQ(Form->TipText(), plain + QStringLiteral("\nStopwatch 1:23"));

    watch.Stop(Clock.Steady);
    Form->Tick();
    EXPECT_EQ(Form->TipText(), plain);
}

// Without a tray the user is told once per start how to reach the menu, until
// "Do not show again" was ticked; the tick is kept in the settings.
TEST_F(TrayApplicationTest, NoTrayMessageComesUntilItsCheckBoxIsTicked) {
    // The order matters: the unticked start must leave the message on for the second, and the
    // ticked one silences it for the check after the loop.
    const struct {
        const char* Name;
        bool Ticked;
    } starts[] = {{"not ticked", false}, {"ticked", true}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.Name);
        // A new script for each start, so its notices are counted from zero.
        MessageBoxScript boxes;
        boxes.CheckDoNotShowAgain(start.Ticked);
        Settings.Changed = false;
        Form->TellNoTray();
        ASSERT_EQ(boxes.Notices().size(), 1);
        EXPECT_TRUE(boxes.Notices()[0].contains("start Vorda again")) << boxes.Notices()[0].toStdString();
        EXPECT_EQ(Settings.NoTrayMessageOff, start.Ticked);
        EXPECT_EQ(Settings.Changed, start.Ticked);
    }
    MessageBoxScript boxes;
    Form->TellNoTray();
    EXPECT_TRUE(boxes.Notices().isEmpty()) << "shown after it was silenced";
}

TEST_F(TrayApplicationTest, BalloonTextIsCutTo255Characters) {
    const auto balloons = Balloons();
    Form->ShowBalloon(QString(300, 'x'));
    // The clock face takes two UTF-16 units, making 256 in all. A plain cut at 255 would keep half
    // of the pair, so the whole character is dropped and 254 remain.
    Form->ShowBalloon(QString(254, 'x') + QString::fromUtf8("\xF0\x9F\x95\x90")); // a clock face at the cut
    ASSERT_EQ(balloons->size(), 2u);
    EXPECT_EQ((*balloons)[0], "Vorda|" + QString(255, 'x'));
    EXPECT_EQ((*balloons)[1], "Vorda|" + QString(254, 'x'));
}

TEST_F(TrayApplicationTest, HideAllTogglesEveryWindowAndCreationShowsThemFirst) {
    Item& first = NewClock();
    Item& second = NewClock();
    Form->SetAllVisible(true);
    Form->ToggleHideAll();
    EXPECT_TRUE(Form->HideAllAction->isChecked());
    EXPECT_FALSE(ViewOf(first).Shown || ViewOf(second).Shown);
    EXPECT_TRUE(Time.HideAll);

    const struct {
        QAction* Entry;
        const char* Creator;
        // Whether triggering the entry itself marks the settings changed; for Create Vorda it does
        // not.
        bool MarksChanged;
    } creators[] = {{Form->CreateClocksAction, "CreateClocks", false},
                    {Form->CreateFeedAction, "CreateFeed", true},
                    {Form->CreateRateAction, "CreateRate", true}};
    for (const auto& c : creators) {
        SCOPED_TRACE(c.Creator);
        // Hides everything again, since the previous creator has shown the items.
        Form->SetAllVisible(false);
        Settings.Changed = false;
        On.TimeSyncScheduleDue = nullptr;
        std::string seen;
        // Notes the state while the creator runs; looking only after the trigger could not tell
        // whether the items were shown before or after it.
        const auto creator = [&] {
            seen = ViewOf(first).Shown && !Form->HideAllAction->isChecked() ? "shown" : "hidden";
        };
        // Only the entry under test gets a handler. If it raised a different signal, seen would
        // stay empty and the check below would fail.
        On.CreateClocks = On.CreateFeed = On.CreateRate = nullptr;
        (c.Entry == Form->CreateClocksAction ? On.CreateClocks
         : c.Entry == Form->CreateFeedAction ? On.CreateFeed
                                             : On.CreateRate) = creator;
        c.Entry->trigger();
        EXPECT_EQ(seen, "shown") << "items are shown again before the creator runs";
        EXPECT_EQ(Settings.Changed, c.MarksChanged);
    }
}

TEST_F(TrayApplicationTest, AlwaysOnTopTogglesAndMarksTheSettingsChanged) {
    for (bool onTop : {false, true}) {
        SCOPED_TRACE(onTop);
        // setChecked puts the action in the opposite state without counting as a trigger; the
        // trigger then flips it to onTop. Changed is cleared in between, so only the trigger can
        // set it.
        Form->AlwaysOnTopAction->setChecked(!onTop);
        Settings.Changed = false;
        Form->AlwaysOnTopAction->trigger();
        EXPECT_EQ(Form->AlwaysOnTopAction->isChecked(), onTop);
        EXPECT_TRUE(Settings.Changed);
    }
}

TEST_F(TrayApplicationTest, CloseRequestsSaveAndQuitOnlyOnce) {
    EXPECT_TRUE(Form->HandleCloseRequest());
    Form->SetStarted();
    // Switched on so that the last check shows that closing stops the timer.
    Form->EnableTimer(true);
    Form->CloseAndQuit();
    Form->CloseAndQuit();
    EXPECT_EQ(std::count(Steps.begin(), Steps.end(), "Save"), 2);
    EXPECT_FALSE(Form->TimerEnabled());
}

// The end of the message loop saves what no close request has saved: once
// after "Exit" or a signal, again only for a change made after a session's save.
TEST_F(TrayApplicationTest, TheEndOfTheLoopSavesOnlyWhatIsNotSavedYet) {
    Form.reset(); // each case has a form of its own
    // Saves counts the SaveDue signals of one whole run. A session save followed by quit stays at
    // 1, as nothing changed in between; a change marked after that save makes it 2.
    const struct {
        const char* Name;
        std::function<void(TrayApplication&)> Close;
        long Saves;
    } cases[] = {
        {"Exit or a signal", [](TrayApplication& form) { form.CloseAndQuit(); }, 1},
        {"quit without a close request", [](TrayApplication&) { QCoreApplication::quit(); }, 1},
        {"session save, then quit",
         [](TrayApplication& form) {
             form.HandleCloseRequest();
             QCoreApplication::quit();
         },
         1},
        {"session save, then a change, then quit",
         [this](TrayApplication& form) {
             form.HandleCloseRequest();
             Settings.MarkChanged();
             QCoreApplication::quit();
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TrayApplication form(Clock, Settings, Time, List);
        form.SetStarted();
        long saves = 0;
        QObject::connect(&form, &TrayApplication::SaveDue, &form, [this, &saves] {
            ++saves;
            Settings.Changed = false;
        });
        // Posted, not called directly: quit has no effect before the loop runs, so Close has to
        // wait until exec has started.
        QTimer::singleShot(0, &form, [&] { c.Close(form); });
        QTimer stuck; // a loop that does not end fails below
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        // A normal quit returns 0, while the stuck timer ends the loop with 1.
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_EQ(saves, c.Saves);
    }
}

// SetStarted is not called here, so the form still counts as starting up. ShowNotice blocks but
// handles events, which lets the posted close request arrive while the box is open.
TEST_F(TrayApplicationTest, CloseRequestDuringStartUpSavesNothingAndClosesTheOpenBox) {
    // A start-up message (a reading error) is open when the request comes.
    QTimer::singleShot(50, Form.get(), [this] { Form->CloseAndQuit(); });
    ShowNotice(QStringLiteral("Invalid argument to time encode"), NoticeKind::Error); // returns: the box closed
    EXPECT_TRUE(Form->IsClosing());
    EXPECT_EQ(std::count(Steps.begin(), Steps.end(), "Save"), 0) << "half-read settings are not saved";
    // Once closing has begun, a question is answered false without being shown.
    EXPECT_FALSE(Confirm(QStringLiteral("no box opens any more")));
}

// A save that failed shows its message (and ends the program once it is
// answered). A close request meanwhile closes that box, and its own save opens none.
TEST_F(TrayApplicationTest, CloseRequestWhileAMessageIsOpenClosesItAndOpensNoOther) {
    Form->SetStarted();
    int boxes = 0;
    // Plays a save that fails: Changed stays set and a message opens. The counter tells how many
    // of these messages are still waiting to return.
    On.Save = [this, &boxes] {
        Steps.emplace_back("Save");
        ++boxes;
        ShowNotice(QStringLiteral("Unable to write the settings file"), NoticeKind::Error);
        --boxes;
    };
    bool stuck = false;
    QTimer::singleShot(50, Form.get(), [this] { Form->CloseAndQuit(); });
    QTimer::singleShot(5000, Form.get(), [&] {
        // Read before the boxes are closed, as closing them lets the counter fall back to 0. This
        // timer turns a hang into a failure; in a good run the form is gone before it fires.
        stuck = boxes > 0;
        CloseAllBoxes();
    });
    // Opens the first message by hand. The close request arrives inside this call and runs the
    // same handler nested, hence two entries in Steps.
    On.Save();
    EXPECT_FALSE(stuck) << "a box stayed open";
    EXPECT_EQ(std::count(Steps.begin(), Steps.end(), "Save"), 2) << "the close request saved";
}

TEST_F(TrayApplicationTest, TimerFiresJustAfterTheNextWholeSecondAndRearms) {
    const std::int64_t second = 1'766'000'000'000;
    // 10 ms remain to the whole second, and the tick is set 5 ms after it: 15.
    Clock.Epoch = second + 990;
    Form->EnableTimer(true);
    EXPECT_EQ(Form->TimerDelayMs(), 15);
    // The fake clock does not advance by itself, so the later reading is set before events are
    // processed. At 7 ms past the second the next delay is 1000 - 7 + 5 = 998.
    Clock.Epoch = second + 1000 + 7; // what the clock reads when the timer fires
    QElapsedTimer waited;
    waited.start();
    // The timer itself runs in real time, so events are processed until the first step is recorded
    // or five seconds have passed.
    while (Steps.empty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_FALSE(Steps.empty()) << "the tick never ran";
    EXPECT_EQ(Steps.front(), "ShowNext");
    EXPECT_EQ(Form->TimerDelayMs(), 998) << "re-armed from the fresh reading";
    Form->EnableTimer(false);
    // A stopped timer reports -1, which no planned delay can be.
    EXPECT_EQ(Form->TimerDelayMs(), -1);
}

} // namespace

} // namespace vorda
