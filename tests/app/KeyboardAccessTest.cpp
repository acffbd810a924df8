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

TEST_P(KeyboardAccessTest, EveryDialogNamesItsControlsAndGivesEachButtonItsOwnMnemonic) {
    NoteDialog note;
    AlarmNotice notice(Vorda->Preferences);
    const struct {
        const char* What;
        std::function<QWidget&()> Window;
    } windows[] = {
        {"alarm", [this]() -> QWidget& { return Vorda->AlarmSettings.Get(); }},
        {"city picker", [this]() -> QWidget& { return Vorda->CityChoice.Get(); }},
        {"city editor", [this]() -> QWidget& { return *Vorda->CityChoice->Editor; }},
        {"connection", [this]() -> QWidget& { return Vorda->ConnectionSettings.Get(); }},
        {"converter", [this]() -> QWidget& { return Vorda->Converter.Get(); }},
        {"sync", [this]() -> QWidget& { return Vorda->VordaSync.Get(); }},
        {"add profile", [this]() -> QWidget& { return Vorda->AddProfile.Get(); }},
        {"time sync", [this]() -> QWidget& { return Vorda->TimeSync.Get(); }},
        {"exercise time", [this]() -> QWidget& { return Vorda->ExerciseTime.Get(); }},
        {"window label", [this]() -> QWidget& { return Vorda->LabelEditor.Get(); }},
        {"about", [this]() -> QWidget& { return Vorda->About.Get(); }},
        {"update", [this]() -> QWidget& { return Vorda->Update.Get(); }},
        {"pair chooser", [this]() -> QWidget& { return Vorda->PairChooser.Get(); }},
        {"feed settings", [this]() -> QWidget& { return Vorda->FeedSettings.Get(); }},
        {"note", [&note]() -> QWidget& { return note; }},
        {"stopwatch", [this]() -> QWidget& { return Vorda->StopwatchView.Get(); }},
        {"world map", [this]() -> QWidget& { return Vorda->WorldMap.Get(); }},
        {"alarm notice", [&notice]() -> QWidget& { return notice; }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.What);
        EXPECT_EQ(KeyboardProblems(window.Window()), Problems{});
    }
    EXPECT_EQ(MenuProblems(*Vorda->CityChoice->CityMenu), Problems{});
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
