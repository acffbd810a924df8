#include "app/Profiles.h"

#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "model/Prefs.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsProblems.h"

namespace vorda {

namespace {

// A one-button message, through the user interface of the items.
void Notice(SettingsFiles& settings, const UserText& text) {
    if (ItemUi* ui = settings.Model().Items.Ui()) {
        ui->NoticeText(text);
    }
}

constexpr const char* kContext = "vorda::Profiles";

} // namespace

UserText NowUsingText(const std::string& name) {
    return {kContext, QT_TRANSLATE_NOOP("vorda::Profiles", "You are now using profile '%1'"), {name}};
}

UserText DeleteQuestionText(const std::string& name) {
    return {kContext, QT_TRANSLATE_NOOP("vorda::Profiles", "Delete the current profile? (%1)"), {name}};
}

UserText ProfileNotLoadedText(const std::string& name, const std::string& problem) {
    return {kContext,
            QT_TRANSLATE_NOOP("vorda::Profiles", "The profile '%1' was not loaded: %2"),
            {name, problem},
            "vorda::SettingsProblems",
            kSettingsProblemPatterns};
}

void SwitchToProfile(SettingsFiles& settings, int index) {
    ProfileList& profiles = settings.Model().Profiles;
    settings.Model().Preferences.MarkChanged();
    const auto& entries = profiles.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    const ProfileDef chosen = entries[static_cast<size_t>(index)];
    settings.Save();
    // A file that does not read cleanly changes nothing: the current profile and its items stay.
    const LayoutSummary loaded = settings.LoadProfile(chosen.Number);
    if (!loaded.Problems.empty()) {
        profiles.SelectProfile(profiles.CurrentProfile); // the menu's check mark goes back
        Notice(settings, ProfileNotLoadedText(chosen.Name, loaded.Problems.front()));
        return;
    }
    profiles.SelectProfile(chosen.Name);
}

void AddProfile(SettingsFiles& settings, ProfileNameDialog& dialog) {
    Prefs& prefs = settings.Model().Preferences;
    ProfileList& profiles = settings.Model().Profiles;
    prefs.MarkChanged();
    dialog.ClearName();
    std::optional<ProfileAnswer> answer;
    for (;;) {
        answer = dialog.Ask();
        if (!answer) {
            return;
        }
        if (answer->Name.empty() || answer->Name == "-") {
            Notice(settings, {kContext, kInvalidProfileName, {}});
        } else if (profiles.FindProfile(answer->Name) != nullptr) {
            Notice(settings, {kContext, kDuplicateProfileName, {}});
        } else {
            break;
        }
    }
    // The profile left behind keeps its items, however soon the dialog was answered.
    settings.Save();
    prefs.ProfileCount += 1;
    profiles.AddProfile(answer->Name, prefs.ProfileCount);
    if (!answer->CopyCurrent) {
        settings.Model().Items.DestroyAllItems();
    }
    settings.Save();
    Notice(settings, NowUsingText(answer->Name));
}

void DeleteCurrentProfile(SettingsFiles& settings, const std::function<bool(const UserText&)>& confirm) {
    Prefs& prefs = settings.Model().Preferences;
    prefs.MarkChanged();
    ProfileList& profiles = settings.Model().Profiles;
    if (!confirm || !confirm(DeleteQuestionText(profiles.CurrentProfile))) {
        return;
    }
    const ProfileDef* found = profiles.FindProfile(profiles.CurrentProfile);
    if (found == nullptr) {
        return;
    }
    const ProfileDef deleted = *found;
    // The one added before it, else (it was the oldest) the newest.
    const auto index = found - profiles.Entries().data();
    std::optional<ProfileDef> next;
    if (index > 0) {
        next = *(found - 1);
    }
    DeleteProfileFile(deleted.Number);
    // By the profile's own name: CurrentProfile may differ from it in letter case.
    profiles.RemoveProfile(deleted.Name);
    if (!next && !profiles.Entries().empty()) {
        next = profiles.Entries().back();
    }
    if (next) {
        profiles.SelectProfile(next->Name);
        const LayoutSummary loaded = settings.LoadProfile(next->Number);
        // The deleted profile's items stay on screen rather than a half-read file's.
        Notice(settings, loaded.Problems.empty() ? NowUsingText(next->Name)
                                                 : ProfileNotLoadedText(next->Name, loaded.Problems.front()));
    }
    prefs.MarkChanged();
}

} // namespace vorda
