/*
 * Asks for the name of a new profile in a modal dialog and keeps a menu of checkable entries in
 * line with the profile list. The dialog's buttons only accept or reject; Ask turns that result
 * and the widgets' contents into an answer and leaves judging the name to its caller. The follower
 * registers itself as the list's observer, fills the menu once at the start, and updates it on
 * every later call of ProfilesChanged.
 */
#include "app/ProfileNameForm.h"

#include "app/TrayApplication.h"
#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "platform/Captions.h"
#include "platform/ModalDialog.h"
#include "platform/NamedWidgets.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorda {

ProfileNameForm::ProfileNameForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ProfileNameForm"));
    setWindowTitle(tr("Add Profile"));
    NameLabel = new QLabel(tr("Profile Name :"), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameLabel->setBuddy(NameEdit);
    CopyCurrentCheck = new QCheckBox(tr("&Copy current profile"), this);
    CopyCurrentCheck->setObjectName(QStringLiteral("CopyCurrentCheck"));
    CopyCurrentCheck->setChecked(true);
    OkButton = new QPushButton(tr("&OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // Enter in the name field presses this button.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(tr("C&ancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(NameLabel, 0, 0);
    grid->addWidget(NameEdit, 0, 1);
    grid->addWidget(CopyCurrentCheck, 1, 1);
    grid->addLayout(RightAlignedRow({OkButton, CancelButton}), 2, 0, 1, 2);
}

// AddProfile calls this once, before its loop of Ask calls, so a refused name is still in the
// field when the dialog returns.
void ProfileNameForm::ClearName() {
    NameEdit->clear();
}

// The name goes out exactly as typed, spaces included; AddProfile refuses an empty name, "-" and a
// name already in the list.
std::optional<ProfileAnswer> ProfileNameForm::Ask() {
    if (ShowModal(*this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return ProfileAnswer{NameEdit->text().toStdString(), CopyCurrentCheck->isChecked()};
}

namespace {

// The tray's "Profile" submenu following the profile list. It lives as long as
// the main form and leaves the list when it goes; the list outlives the
// settings files, which may be gone by then.
class ProfileMenuFollower final : public QObject, public ProfileListObserver {
public:
    ProfileMenuFollower(TrayApplication& form, SettingsFiles& settings)
        : QObject(&form)
        , Settings(settings)
        , Profiles(settings.Model().Profiles)
        , Menu(form.ProfileMenu)
        , Separator(form.ProfileEntriesEnd)
        , DeleteEntry(form.DeleteProfileAction) {
        Profiles.SetObserver(this);
        ProfilesChanged();
    }
    ~ProfileMenuFollower() override { Profiles.SetObserver(nullptr); }
    ProfileMenuFollower(const ProfileMenuFollower&) = delete;
    ProfileMenuFollower& operator=(const ProfileMenuFollower&) = delete;

    // Entries are matched to profiles by position. The tail is cut or extended first, then every
    // caption and check mark is rewritten: when the second of three profiles goes, the third
    // action is deleted and the second takes over the third name.
    void ProfilesChanged() override {
        if (!Menu || !Separator || !DeleteEntry) {
            return; // the main form is going
        }
        const ProfileList& list = Profiles;
        const auto& profiles = list.Entries();
        while (Entries.size() > profiles.size()) {
            // Deleting a QAction also takes it out of its menu.
            delete Entries.back().data();
            Entries.pop_back();
        }
        while (Entries.size() < profiles.size()) {
            // The captured index stays right because entries are added and removed only at the
            // end.
            const int index = static_cast<int>(Entries.size());
            auto* action = new QAction(Menu);
            action->setObjectName(QStringLiteral("ProfileEntry%1").arg(index));
            action->setCheckable(true);
            // The lambda binds to the SettingsFiles object itself through this reference, so it
            // remains valid after the function returns.
            SettingsFiles& settings = Settings;
            QObject::connect(action, &QAction::triggered, Menu,
                             [&settings, index] { SwitchToProfile(settings, index); });
            Menu->insertAction(Separator, action);
            Entries.push_back(action);
        }
        // A name is shown as it is typed (an ampersand too), with a mnemonic the fixed entries leave free.
        QStringList fixed;
        for (QAction* action : Menu->actions())
            if (std::find(Entries.begin(), Entries.end(), action) == Entries.end())
                fixed << action->text();
        std::string taken = MnemonicsTaken(fixed);
        for (size_t i = 0; i < profiles.size(); ++i) {
            Entries[i]->setText(FreeMnemonicCaption(QString::fromStdString(profiles[i].Name), taken));
            // Qt flips a checkable action when it is clicked, so the marks are set again from the
            // list.
            Entries[i]->setChecked(static_cast<int>(i) == list.CheckedIndex());
        }
        DeleteEntry->setEnabled(list.DeleteEnabled());
    }
    void ProfileNotFound() override {
        if (ItemUi* ui = Settings.Model().Items.Ui()) {
            ui->Notice(kProfileNotFound);
        }
    }

private:
    SettingsFiles& Settings;
    // Held beside Settings so that the destructor can reach the list without going through the
    // settings files.
    ProfileList& Profiles;
    // Guarded pointers turn null when Qt deletes the menu or its actions, which ProfilesChanged
    // tests first.
    QPointer<QMenu> Menu;
    QPointer<QAction> Separator;
    QPointer<QAction> DeleteEntry;
    std::vector<QPointer<QAction>> Entries;
};

} // namespace

void KeepProfileMenu(TrayApplication& form, SettingsFiles& settings) {
    // The form, as parent, owns and deletes the follower.
    new ProfileMenuFollower(form, settings);
}

} // namespace vorda
