#pragma once

// The "Add Profile" dialog and the "Profile" submenu of the application menu.

#include "app/Profiles.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorda {

class SettingsFiles;
class TrayApplication;

class ProfileNameForm final : public QDialog, public ProfileNameDialog {
    Q_OBJECT
public:
    explicit ProfileNameForm(QWidget* parent = nullptr);

    QLabel* NameLabel = nullptr;
    QLineEdit* NameEdit = nullptr;
    QCheckBox* CopyCurrentCheck = nullptr; // keeps its state between openings
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void ClearName() override;
    std::optional<ProfileAnswer> Ask() override;
};

// Keeps the main form's "Profile" submenu in step with the settings' profiles
// (one entry per profile before the separator, the current one checked,
// "Delete Profile" enabled unless the oldest is current); an entry switches to
// its profile. settings outlives the form.
void KeepProfileMenu(TrayApplication& form, SettingsFiles& settings);

} // namespace vorda
