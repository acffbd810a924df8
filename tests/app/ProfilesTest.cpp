/*
 * Drives the profile commands through the tray menu and checks what they leave in the menu
 * entries, the item list, the notices and the files on disk. The fixture joins the tray's add and
 * delete signals to the profile functions, and scripted dialogs and message boxes give the answers
 * a user would give. An answer has to be queued before the action that asks for it is triggered,
 * because the dialog runs inside the trigger. The first profile added gets number 2, after
 * Default's 1, so several tests read or damage vorda-profile-2.ini directly.
 */
#include "app/ProfileNameForm.h"
#include "app/TrayApplication.h"

#include "platform/Captions.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "settings/SettingsFixture.h"
#include "support/FakeSystemClock.h"
#include "support/QtTestApp.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

namespace vorda {

namespace {

class ProfilesTest : public SettingsFixture {
public:
    FakeSystemClock Clock;
    std::unique_ptr<TrayApplication> Form;
    std::unique_ptr<ProfileNameForm> Dialog;
    std::unique_ptr<ModalDialogScript> Dialogs;
    std::unique_ptr<MessageBoxScript> Boxes;

    void SetUp() override {
        // Qt needs its application object before the first widget is built, so this comes ahead of
        // the form and the dialog.
        TestApp();
        SettingsFixture::SetUp();
        Form = std::make_unique<TrayApplication>(Clock, Settings, Time, List);
        Dialog = std::make_unique<ProfileNameForm>();
        Dialogs = std::make_unique<ModalDialogScript>();
        Boxes = std::make_unique<MessageBoxScript>();
        LoadAtStart();
        KeepProfileMenu(*Form, *Files);
        // The two commands as the program runs them.
        QObject::connect(Form.get(), &TrayApplication::AddProfileRequested, Form.get(),
                         [this] { vorda::AddProfile(*Files, *Dialog); });
        QObject::connect(Form.get(), &TrayApplication::DeleteProfileRequested, Form.get(), [this] {
            // The question goes to the box in its English text, which lets a test compare it
            // literally with the recorded questions.
            DeleteCurrentProfile(
                *Files, [](const UserText& question) { return Confirm(QString::fromStdString(question.English())); });
        });
    }
    // Takes things down in the reverse order of SetUp. The base fixture goes last because the form
    // was built over its settings and item list. Both connections have the form as their context
    // object, so they end when it is destroyed.
    void TearDown() override {
        Boxes.reset();
        Dialogs.reset();
        Dialog.reset();
        Form.reset();
        SettingsFixture::TearDown();
    }

    // Captions of the profile entries, the checked one marked with '*'.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (QAction* a : Form->ProfileMenu->actions()) {
            // Profile entries stand first in the menu, so the walk stops at the action that closes
            // them and the commands after it are not counted.
            if (a == Form->ProfileEntriesEnd) {
                break;
            }
            // The mnemonic is taken out of the caption: "D&efault" is reported as "Default" and
            // "&R&&D" as "R&D".
            out.push_back((a->isChecked() ? "*" : "") + PlainCaption(a->text()).toStdString());
        }
        return out;
    }
    // Index 0 is Default and the added profiles follow in the order they were added. The action is
    // looked up anew on each call, so no pointer is kept across a menu change.
    QAction* Entry(int index) const { return Form->ProfileMenu->actions().at(index); }

    // Queues the dialog answers: a name and the copy check.
    void AnswerAdd(const QString& name, bool copy) {
        // The name and the check are captured by value because the script runs after AnswerAdd has
        // returned. The cast is unchecked, so the next dialog shown must be the profile name form.
        Dialogs->Push([name, copy](QDialog& d) {
            auto& form = static_cast<ProfileNameForm&>(d);
            form.NameEdit->setText(name);
            form.CopyCurrentCheck->setChecked(copy);
            return int(QDialog::Accepted);
        });
    }
    // Inside the fixture this name hides the namespace function, which is why SetUp calls
    // vorda::AddProfile with its qualifier.
    void AddProfile(const QString& name, bool copy) {
        AnswerAdd(name, copy);
        Form->AddProfileAction->trigger();
    }

    // The item belongs to the list. Do not use the returned reference after a command that empties
    // or reloads the list; the tests read List[0] again instead.
    Item& NewClock(int x, int y) {
        Item* item = List.CreateItem();
        item->SetKind(ItemKind::Large);
        item->MoveTo(x, y);
        item->UpdateAndShow();
        return *item;
    }
};

TEST_F(ProfilesTest, FreshStartHasDefaultCheckedAndDeleteDisabled) {
    EXPECT_EQ(Entries(), std::vector<std::string>{"*Default"});
    // Delete is disabled while Default is the current profile, and becomes enabled once another
    // one is selected.
    EXPECT_FALSE(Form->DeleteProfileAction->isEnabled());
    EXPECT_EQ(Dialog->windowTitle(), "Add Profile");
    EXPECT_TRUE(Dialog->CopyCurrentCheck->isChecked());
}

TEST_F(ProfilesTest, AddingWithCopyKeepsTheItemsForTheNewProfile) {
    NewClock(10, 20);
    AddProfile("Work", true);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default", "*Work"}));
    EXPECT_TRUE(Form->DeleteProfileAction->isEnabled());
    EXPECT_EQ(Notices, std::vector<std::string>{"You are now using profile 'Work'"});
    EXPECT_EQ(List.Count(), 1);
    // With a start position of 0, rfind can match at the very beginning alone, so this asks
    // whether the file starts with the copied clock and leaves the rest of its text open.
    EXPECT_EQ(FileText(DataFile("vorda-profile-2.ini")).rfind("New \"Large\"\n X  10\n Y  20\n", 0), 0u);
    EXPECT_NE(FileText(DataFile("vorda.ini"))
                  .find("ProfileCount  2\nProfile \"Default\" 1\nProfile \"Work\" 2\n"
                        "CurrProfile \"Work\"\n"),
              std::string::npos);
    // Adding has already written the new profile list to vorda.ini, so no change is left waiting
    // to be saved.
    EXPECT_FALSE(Settings.Changed);
    EXPECT_TRUE(Dialog->CopyCurrentCheck->isChecked()) << "the check keeps its state";
}

TEST_F(ProfilesTest, EntriesShowNamesAsTypedWithMnemonicsTheirOwn) {
    AddProfile("R&D", true);
    AddProfile("Ads", true);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default", "R&D", "*Ads"})) << "an ampersand is shown, not a marker";
    // "Add Profile" and "Delete Profile" keep theirs; each entry takes a free one.
    EXPECT_EQ(Entry(0)->text(), "D&efault");
    // Qt shows a doubled ampersand as one character, so the single one before R is the mnemonic
    // and the pair is part of the name.
    EXPECT_EQ(Entry(1)->text(), "&R&&D");
    EXPECT_EQ(Entry(2)->text(), "Ad&s") << "A and D are taken";
}

TEST_F(ProfilesTest, AddingWithoutCopyRemovesTheItems) {
    NewClock(10, 20);
    AddProfile("Empty", false);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(FileText(DataFile("vorda-profile-2.ini")), "");
}

// One trigger runs the dialog four times: "work" is refused as a duplicate of "Work" despite its
// letter case, "-" and the empty name are refused as invalid, and Cancel ends the asking.
TEST_F(ProfilesTest, RefusedNamesAskAgainUntilCancel) {
    AddProfile("Work", true);
    Notices.clear();
    Dialog->NameEdit->setText("left over");
    Dialogs->Push([](QDialog& d) {
        EXPECT_EQ(static_cast<ProfileNameForm&>(d).NameEdit->text(), "")
            << "the name is cleared once, before the first showing";
        static_cast<ProfileNameForm&>(d).NameEdit->setText("work");
        return int(QDialog::Accepted);
    });
    AnswerAdd("-", true);
    AnswerAdd("", true);
    // This must be queued last, since each refused name opens the dialog again.
    Dialogs->PushResult(QDialog::Rejected);
    Form->AddProfileAction->trigger();
    EXPECT_EQ(Notices, (std::vector<std::string>{kDuplicateProfileName, kInvalidProfileName, kInvalidProfileName}));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default", "*Work"}));
    EXPECT_EQ(Settings.ProfileCount, 2);
}

TEST_F(ProfilesTest, SwitchingAndBackRestoresEachProfilesItems) {
    Item& home = NewClock(10, 20);
    // The alarm is set in memory and not saved here, so finding it later proves that adding a
    // profile stores the items of the one being left.
    home.Alarms[3].InUse = true;
    home.Alarms[3].AlarmTime = EncodeDate(2030, 1, 1) + EncodeTime(7, 0, 0, 0);
    AddProfile("Work", false);
    NewClock(300, 400);

    Entry(0)->trigger();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"*Default", "Work"}));
    EXPECT_FALSE(Form->DeleteProfileAction->isEnabled());
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(ViewOf(*List[0]).X, 10);
    EXPECT_EQ(ViewOf(*List[0]).Y, 20);
    EXPECT_TRUE(List[0]->Alarms[3].InUse);
    EXPECT_EQ(List[0]->Alarms[3].AlarmTime, EncodeDate(2030, 1, 1) + EncodeTime(7, 0, 0, 0));

    // Work was left by the switch above, not by an explicit save, so its clock at 300, 400 shows
    // that switching saves too.
    Entry(1)->trigger();
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(ViewOf(*List[0]).X, 300);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default", "*Work"}));
}

TEST_F(ProfilesTest, ProfileFileThatDoesNotReadCleanlyIsNotSwitchedTo) {
    AddProfile("Work", false);
    NewClock(300, 400);
    Entry(0)->trigger(); // Default, saving Work's file
    const std::string work = FileText(DataFile("vorda-profile-2.ini"));
    // Work's file already holds one complete clock, so the appended item is number 2. It breaks
    // off inside a quoted text and has no "End".
    const std::string broken = work + "New \"Small\"\n X  5\n  AttachNote\n   Text \"cut";
    WriteText(DataFile("vorda-profile-2.ini"), broken);
    // This clock belongs to Default and has to survive the refused switch.
    NewClock(10, 20);
    Notices.clear();

    Entry(1)->trigger();
    EXPECT_EQ(Notices, std::vector<std::string>{"The profile 'Work' was not loaded: item 2 ends before its \"End\""});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"*Default", "Work"}));
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(ViewOf(*List[0]).X, 10);
    // Saving writes while Default is still current, so Work's damaged file must come through
    // unchanged.
    Save();
    EXPECT_EQ(FileText(DataFile("vorda-profile-2.ini")), broken) << "left for the user to mend";
}

TEST_F(ProfilesTest, DeletingTheCurrentProfileSwitchesToTheOneAddedBefore) {
    NewClock(10, 20);
    AddProfile("Work", false);
    AddProfile("Home", true);
    Entry(1)->trigger(); // Work
    ASSERT_TRUE(std::filesystem::exists(DataFile("vorda-profile-2.ini")));
    Notices.clear();

    // The first answer refuses the deletion and the second, queued further down, allows it, so the
    // same question is recorded twice.
    Boxes->Answer(false);
    Form->DeleteProfileAction->trigger();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Default", "*Work", "Home"})) << "Cancel keeps it";

    Boxes->Answer(true);
    Form->DeleteProfileAction->trigger();
    EXPECT_EQ(Boxes->Questions(),
              (QStringList{"Delete the current profile? (Work)", "Delete the current profile? (Work)"}));
    // Work stood at index 1, so the profile before it, Default, becomes current, and not Home,
    // which followed it.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"*Default", "Home"}));
    EXPECT_EQ(Notices, std::vector<std::string>{"You are now using profile 'Default'"});
    EXPECT_FALSE(std::filesystem::exists(DataFile("vorda-profile-2.ini")));
    // Work was added without a copy and held no items, so a count of 1 can come only from
    // Default's file.
    ASSERT_EQ(List.Count(), 1) << "Default's items are loaded";
    EXPECT_TRUE(Settings.Changed);
}

TEST_F(ProfilesTest, DeletingAProfileSelectedInOtherLetterCaseRemovesIt) {
    AddProfile("Work", true);
    // The current name now differs from the stored "Work" in letter case, so the deletion has to
    // find its entry without regard to case.
    Profiles.SelectProfile("WORK");
    Boxes->Answer(true);
    Form->DeleteProfileAction->trigger();
    EXPECT_EQ(Entries(), std::vector<std::string>{"*Default"});
}

} // namespace

} // namespace vorda
