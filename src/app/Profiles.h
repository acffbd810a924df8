#pragma once

// The commands of the "Profile" submenu: switch to a profile, add one, delete
// the current one, over the program's settings files (settings/SettingsFile.h).

#include "base/Translatable.h"

#include <functional>
#include <optional>
#include <string>

namespace vorda {

class SettingsFiles;

inline constexpr const char* kInvalidProfileName = QT_TRANSLATE_NOOP("vorda::Profiles", "Invalid profile name.");
inline constexpr const char* kDuplicateProfileName =
    QT_TRANSLATE_NOOP("vorda::Profiles", "A profile with that name already exists, please use a different name.");

// "You are now using profile 'name'".
UserText NowUsingText(const std::string& name);
// "Delete the current profile? (name)".
UserText DeleteQuestionText(const std::string& name);
// "The profile 'name' was not loaded: " + what kept its file from reading cleanly.
UserText ProfileNotLoadedText(const std::string& name, const std::string& problem);

// What the add-profile dialog answers.
struct ProfileAnswer {
    std::string Name;
    bool CopyCurrent = true;
};

class ProfileNameDialog {
public:
    virtual ~ProfileNameDialog() = default;
    virtual void ClearName() = 0;
    // Shows the dialog; nullopt when cancelled.
    virtual std::optional<ProfileAnswer> Ask() = 0;
};

// The profile entry at index (oldest first) was chosen: save, switch, load. A
// file that does not read cleanly is not loaded: the user is told and the
// current profile stays.
void SwitchToProfile(SettingsFiles& settings, int index);
// "Add Profile".
void AddProfile(SettingsFiles& settings, ProfileNameDialog& dialog);
// "Delete Profile"; confirm answers the question (only true proceeds).
void DeleteCurrentProfile(SettingsFiles& settings, const std::function<bool(const UserText&)>& confirm);

} // namespace vorda
