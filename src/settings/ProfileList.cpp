#include "settings/ProfileList.h"

#include "model/ItemHooks.h"

#include <algorithm>

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

const ProfileDef* ProfileList::FindProfile(const std::string& name) const {
    for (auto it = List.rbegin(); it != List.rend(); ++it) {
        if (SameTextIgnoringCase(it->Name, name)) {
            return &*it;
        }
    }
    return nullptr;
}

void ProfileList::AddProfile(const std::string& name, int32_t number) {
    List.push_back({name, number});
    Changed();
    SelectProfile(name);
}

void ProfileList::SelectProfile(const std::string& name) {
    const ProfileDef* found = FindProfile(name);
    if (found == nullptr) {
        if (Hooks().Notice) {
            Hooks().Notice(kProfileNotFound);
        }
        return;
    }
    CurrentProfile = name;
    Checked = static_cast<int>(found - List.data());
    Changed();
}

void ProfileList::RemoveProfile(const std::string& name) {
    const auto it = std::find_if(List.begin(), List.end(), [&](const ProfileDef& p) { return p.Name == name; });
    if (it == List.end()) {
        return;
    }
    const int index = static_cast<int>(it - List.begin());
    List.erase(it);
    if (Checked == index) {
        Checked = -1;
    } else if (Checked > index) {
        --Checked;
    }
    Changed();
}

void ProfileList::Clear() {
    List.clear();
    CurrentProfile.clear();
    Checked = -1;
    Changed();
}

void ProfileList::Changed() const {
    if (OnChange) {
        OnChange();
    }
}

ProfileList& Profiles() {
    static ProfileList profiles;
    return profiles;
}
