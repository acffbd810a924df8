#include "settings/ProfileList.h"

#include <algorithm>
#include <locale.h>
#include <wctype.h>

namespace vorda {

namespace {

// Case mappings of the whole of Unicode, whatever the user's locale is; null
// when the C library has no such locale (then ASCII letters only).
locale_t UnicodeCtype() {
    static const locale_t ctype = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return ctype;
}

// The code point at text[at] (UTF-8), moving at past it. A byte that starts no
// well-formed sequence stands for itself, above the code points, so it only
// ever equals the same byte.
char32_t NextCodePoint(const std::string& text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool wellFormed = length > 0 && at + length <= text.size();
    for (size_t i = 1; wellFormed && i < length; ++i) {
        wellFormed = (byte(at + i) & 0xC0) == 0x80;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    if (!wellFormed) {
        ++at;
        return 0x110000 + lead;
    }
    at += length;
    return code;
}

// One form for every letter-case variant of c (lower of upper, so that final
// sigma and sigma, sharp s and capital sharp s meet).
char32_t Folded(char32_t c) {
    if (c < 0x80 || UnicodeCtype() == nullptr || c >= 0x110000) {
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    }
    const wint_t upper = towupper_l(static_cast<wint_t>(c), UnicodeCtype());
    return static_cast<char32_t>(towlower_l(upper, UnicodeCtype()));
}

} // namespace

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (Folded(NextCodePoint(a, i)) != Folded(NextCodePoint(b, j))) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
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
        if (Observer) {
            Observer->ProfileNotFound();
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
    if (Observer) {
        Observer->ProfilesChanged();
    }
}

} // namespace vorda
