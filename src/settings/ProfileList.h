#pragma once

// The named item layouts. Entries are kept oldest first, the order of the
// "Profile" submenu; lookups by name ignoring case search newest first.

#include <cstdint>
#include <string>
#include <vector>

namespace vorda {

struct ProfileDef {
    std::string Name;
    int32_t Number = 0; // file number, never reused
};

inline constexpr const char* kProfileNotFound = "Profile not found";

// Told what happens to a profile list.
class ProfileListObserver {
public:
    virtual ~ProfileListObserver() = default;
    // After every change of the entries or of the check mark (the submenu follows it).
    virtual void ProfilesChanged() = 0;
    // SelectProfile named no profile; the user is told kProfileNotFound.
    virtual void ProfileNotFound() = 0;

protected:
    ProfileListObserver() = default;
    ProfileListObserver(const ProfileListObserver&) = default;
    ProfileListObserver& operator=(const ProfileListObserver&) = default;
};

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
    // Makes the profile current and checks its entry; the observer hears of it when there is none.
    void SelectProfile(const std::string& name);
    // Removes the first profile with exactly this name.
    void RemoveProfile(const std::string& name);
    void Clear();

    // Index of the checked entry, -1 when none.
    int CheckedIndex() const { return Checked; }
    // "Delete Profile" is enabled unless the checked entry is the first (oldest).
    bool DeleteEnabled() const { return Checked > 0; }

    // Null: nobody is told.
    void SetObserver(ProfileListObserver* observer) { Observer = observer; }

private:
    void Changed() const;

    std::vector<ProfileDef> List;
    int Checked = -1;
    ProfileListObserver* Observer = nullptr;
};

// UTF-8 texts equal ignoring letter case, over the whole of Unicode ("Été" and "éTÉ").
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

} // namespace vorda
