#pragma once

// The named item layouts. Entries are kept oldest first, the order of the
// "Profile" submenu; lookups by name ignoring case search newest first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorda {

struct ProfileDef {
    std::string Name;
    int32_t Number = 0; // file number, never reused
};

inline constexpr const char* kProfileNotFound = "Profile not found";

class ProfileList final {
public:
    // Oldest first.
    const std::vector<ProfileDef>& Entries() const { return List; }
    // The text last passed to SelectProfile.
    std::string CurrentProfile;

    // Newest profile whose name equals name ignoring letter case.
    const ProfileDef* FindProfile(const std::string& name) const;
    // Appends the profile, then selects it.
    void AddProfile(const std::string& name, int32_t number);
    // Makes the profile current and checks its entry; "Profile not found" when there is none.
    void SelectProfile(const std::string& name);
    // Removes the first profile with exactly this name.
    void RemoveProfile(const std::string& name);
    void Clear();

    // Index of the checked entry, -1 when none.
    int CheckedIndex() const { return Checked; }
    // "Delete Profile" is enabled unless the checked entry is the first (oldest).
    bool DeleteEnabled() const { return Checked > 0; }

    // Told after every change of the entries or of the check mark (the submenu follows it).
    std::function<void()> OnChange;

private:
    void Changed() const;

    std::vector<ProfileDef> List;
    int Checked = -1;
};

// The program's profiles.
ProfileList& Profiles();

// UTF-8 texts equal ignoring letter case, over the whole of Unicode ("Été" and "éTÉ").
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

} // namespace vorda
