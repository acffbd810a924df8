#pragma once

// The "Add Profile" dialog and the "Profile" submenu of the application menu.

#include "app/Profiles.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorda {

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

// Keeps the main form's "Profile" submenu in step with Profiles() (one entry
// per profile before the separator, the current one checked, "Delete Profile"
// enabled unless the oldest is current) and runs the three profile commands.
void ConnectProfileMenu(TrayApplication& form, std::function<ProfileNameForm&()> dialog);

} // namespace vorda
