#include "app/Profiles.h"

#include "model/ItemHooks.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"

namespace vorda {

namespace {

void Notice(const std::string& text) {
    if (Hooks().Notice) {
        Hooks().Notice(text);
    }
}

} // namespace

std::string NowUsingText(const std::string& name) {
    return "You are now using profile '" + name + "'";
}

std::string DeleteQuestionText(const std::string& name) {
    return "Delete the current profile? (" + name + ")";
}

std::string ProfileNotLoadedText(const std::string& name, const std::string& problem) {
    return "The profile '" + name + "' was not loaded: " + problem;
}

void SwitchToProfile(int index) {
    ThePrefs().MarkChanged();
    const auto& entries = Profiles().Entries();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    const ProfileDef chosen = entries[index];
    Save();
    // A file that does not read cleanly changes nothing: the current profile and its items stay.
    const LayoutSummary loaded = LoadProfile(chosen.Number);
    if (!loaded.Problems.empty()) {
        Profiles().SelectProfile(Profiles().CurrentProfile); // the menu's check mark goes back
        Notice(ProfileNotLoadedText(chosen.Name, loaded.Problems.front()));
        return;
    }
    Profiles().SelectProfile(chosen.Name);
}

void AddProfile(ProfileNameDialog& dialog) {
    ThePrefs().MarkChanged();
    dialog.ClearName();
    std::optional<ProfileAnswer> answer;
    for (;;) {
        answer = dialog.Ask();
        if (!answer) {
            return;
        }
        if (answer->Name.empty() || answer->Name == "-") {
            Notice(kInvalidProfileName);
        } else if (Profiles().FindProfile(answer->Name) != nullptr) {
            Notice(kDuplicateProfileName);
        } else {
            break;
        }
    }
    // The profile left behind keeps its items, however soon the dialog was answered.
    Save();
    ThePrefs().ProfileCount += 1;
    Profiles().AddProfile(answer->Name, ThePrefs().ProfileCount);
    if (!answer->CopyCurrent) {
        Items().DestroyAllItems();
    }
    Save();
    Notice(NowUsingText(answer->Name));
}

void DeleteCurrentProfile(const std::function<bool(const std::string&)>& confirm) {
    ThePrefs().MarkChanged();
    ProfileList& profiles = Profiles();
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
        next = profiles.Entries()[index - 1];
    }
    DeleteProfileFile(deleted.Number);
    // By the profile's own name: CurrentProfile may differ from it in letter case.
    profiles.RemoveProfile(deleted.Name);
    if (!next && !profiles.Entries().empty()) {
        next = profiles.Entries().back();
    }
    if (next) {
        profiles.SelectProfile(next->Name);
        const LayoutSummary loaded = LoadProfile(next->Number);
        // The deleted profile's items stay on screen rather than a half-read file's.
        Notice(loaded.Problems.empty() ? NowUsingText(next->Name)
                                       : ProfileNotLoadedText(next->Name, loaded.Problems.front()));
    }
    ThePrefs().MarkChanged();
}

} // namespace vorda
