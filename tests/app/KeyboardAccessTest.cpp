// Every window with controls and every menu of the program can be used from
// the keyboard and read by a screen reader: each input control has a name,
// and each button, check box, radio button and menu entry a mnemonic of its
// own within its window or menu.

#include "app/ProgramFixture.h"

#include "alarms/AlarmDialog.h"
#include "alarms/AlarmNotice.h"
#include "app/ItemCreation.h"
#include "app/ProfileNameForm.h"
#include "app/Translations.h"
#include "app/TrayApplication.h"
#include "base/DateTime.h"
#include "base/NoteDef.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CityEditor.h"
#include "dialogs/CityPicker.h"
#include "dialogs/ConnectionDialog.h"
#include "dialogs/StopwatchWindow.h"
#include "dialogs/TimeConverter.h"
#include "dialogs/WindowLabelDialog.h"
#include "dialogs/WorldMapWindow.h"
#include "feeds/FeedSettingsDialog.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "online/SyncDialog.h"
#include "online/UpdateDialog.h"
#include "rates/CurrencyPairDialog.h"
#include "support/CaptionFit.h"
#include "support/KeyboardAccess.h"
#include "timesvc/ExerciseTimeWindow.h"
#include "timesvc/TimeSyncDialog.h"
#include "windows/ItemWindow.h"
#include "windows/NoteDialog.h"

#include <QAccessible>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <functional>

namespace vorda {

namespace {

using Problems = std::vector<std::string>;

// In English and in each language the program speaks: a translation picks its own mnemonics.
class KeyboardAccessTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        InstallTranslations(TestApp(), QLocale(QString::fromLatin1(GetParam())));
        ProgramTest::SetUp();
        ASSERT_EQ(QString::fromLatin1(GetParam()).startsWith(QLatin1String("en")),
                  Vorda->Tray.ExitAction->text() == QLatin1String("E&xit"))
            << "the language's own texts are in use";
    }
    void TearDown() override {
        ProgramTest::TearDown();
        for (QTranslator* translator : TestApp().findChildren<QTranslator*>())
            delete translator;
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, KeyboardAccessTest, ::testing::Values("en_US", "de_DE"));

struct WindowCase {
    const char* What;
    std::function<QWidget&()> Window;
};

// Every window of the program with controls; the note dialog and the alarm notice are made by the caller.
std::vector<WindowCase> WindowsOf(Program& vorda, NoteDialog& note, AlarmNotice& notice) {
    Program* v = &vorda;
    return {
        {"alarm", [v]() -> QWidget& { return v->AlarmSettings.Get(); }},
        {"city picker", [v]() -> QWidget& { return v->CityChoice.Get(); }},
        {"city editor", [v]() -> QWidget& { return *v->CityChoice->Editor; }},
        {"connection", [v]() -> QWidget& { return v->ConnectionSettings.Get(); }},
        {"converter", [v]() -> QWidget& { return v->Converter.Get(); }},
        {"sync", [v]() -> QWidget& { return v->VordaSync.Get(); }},
        {"add profile", [v]() -> QWidget& { return v->AddProfile.Get(); }},
        {"time sync", [v]() -> QWidget& { return v->TimeSync.Get(); }},
        {"exercise time", [v]() -> QWidget& { return v->ExerciseTime.Get(); }},
        {"window label", [v]() -> QWidget& { return v->LabelEditor.Get(); }},
        {"about", [v]() -> QWidget& { return v->About.Get(); }},
        {"update", [v]() -> QWidget& { return v->Update.Get(); }},
        {"pair chooser", [v]() -> QWidget& { return v->PairChooser.Get(); }},
        {"feed settings", [v]() -> QWidget& { return v->FeedSettings.Get(); }},
        {"note", [&note]() -> QWidget& { return note; }},
        {"stopwatch", [v]() -> QWidget& { return v->StopwatchView.Get(); }},
        {"world map", [v]() -> QWidget& { return v->WorldMap.Get(); }},
        {"alarm notice", [&notice]() -> QWidget& { return notice; }},
    };
}

TEST_P(KeyboardAccessTest, EveryDialogNamesItsControlsAndGivesEachButtonItsOwnMnemonic) {
    NoteDialog note;
    AlarmNotice notice(Vorda->Preferences);
    for (const WindowCase& window : WindowsOf(*Vorda, note, notice)) {
        SCOPED_TRACE(window.What);
        EXPECT_EQ(KeyboardProblems(window.Window()), Problems{});
    }
    EXPECT_EQ(MenuProblems(*Vorda->CityChoice->CityMenu), Problems{});
}

// A caption cut off at the button's edge (a longer translation in a button of fixed size) is a fault
// a user sees at once.
TEST_P(KeyboardAccessTest, EveryButtonShowsItsWholeCaption) {
    NoteDialog note;
    AlarmNotice notice(Vorda->Preferences);
    // The notice as an alarm shows it, with the longest time the snooze may name ("until 12:00:00 am").
    Item* clock =
        CreateClocks(Vorda->Items, nullptr, {&Cities.City(0)}, 100, 100, [](const std::string&) { return true; });
    ASSERT_NE(clock, nullptr);
    clock->LocalTime = EncodeDate(2027, 1, 3) + EncodeTime(23, 55, 0, 0);
    for (const int format : {2, 3}) {
        SCOPED_TRACE(format);
        clock->SetFormat(format);
        notice.ShowAlarm(*clock, 0);
        EXPECT_EQ(CutCaptions(notice), Problems{});
        notice.hide();
    }
    for (const WindowCase& window : WindowsOf(*Vorda, note, notice)) {
        SCOPED_TRACE(window.What);
        QWidget& shown = window.Window();
        shown.show(); // lays the window out at the size it opens with
        EXPECT_EQ(CutCaptions(shown), Problems{});
        shown.hide();
    }
}

TEST_P(KeyboardAccessTest, EveryMenuGivesEachEntryItsOwnMnemonic) {
    Vorda->Profiles.AddProfile("Work & Home", 1); // a name that holds an ampersand and clashes with an entry
    EXPECT_EQ(MenuProblems(*Vorda->Tray.TrayMenu), Problems{});

    Item* clock =
        CreateClocks(Vorda->Items, nullptr, {&Cities.City(0)}, 100, 100, [](const std::string&) { return true; });
    Item* feed = CreateFeed(Vorda->Items, nullptr, "http://127.0.0.1:9/feed.xml", 300, 100);
    Item* rate = CreateRate(Vorda->Items, nullptr, "EUR", "USD", 1.0f, 500, 100);
    Item* logo = Vorda->Items.CreateItem();
    logo->SetKind(ItemKind::Logo);
    for (Item* item : {clock, feed, rate, logo}) {
        auto* window = dynamic_cast<ItemWindow*>(item->Window.get());
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::Window);
        EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty()) << "every item window is named";
        EXPECT_EQ(MenuProblems(*window->DefaultMenu.Get()), Problems{});
        window->AddNote(NoteDef{u"note", {}, 0xffffff});
        EXPECT_EQ(MenuProblems(*window->NoteMenu.Get()), Problems{});
    }
}

} // namespace

} // namespace vorda
