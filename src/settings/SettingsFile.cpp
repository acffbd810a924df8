#include "settings/SettingsFile.h"

#include "base/Tokens.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "platform/Paths.h"
#include "settings/AtomicFile.h"
#include "settings/ItemBlock.h"
#include "settings/ProfileList.h"
#include "settings/SettingsText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

namespace vorda {

namespace {

uint64_t LayoutDigestOf(std::string_view layout) {
    uint64_t digest = 14695981039346656037ull; // FNV-1a
    for (const char c : layout) {
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return digest;
}

DateTime LocalNow(const Prefs& prefs) {
    const std::time_t now = static_cast<std::time_t>(prefs.Now());
    std::tm local{};
    localtime_r(&now, &local);
    return UnixToDateTime(static_cast<int64_t>(now) + local.tm_gmtoff);
}

void CountItem(LayoutSummary& summary, ItemCategory category) {
    switch (category) {
    case ItemCategory::Feed:
        ++summary.Feeds;
        break;
    case ItemCategory::Rate:
        ++summary.Rates;
        break;
    case ItemCategory::Logo:
        ++summary.Logos;
        break;
    default:
        ++summary.Clocks;
        break;
    }
}

LayoutSummary SummaryOf(const SettingsDocument& document) {
    LayoutSummary summary;
    for (const ItemRecord& record : document.Items) {
        CountItem(summary, CategoryOf(record.Kind));
        summary.Notes += static_cast<int>(record.Notes.size());
        summary.CityNames.insert(summary.CityNames.end(), record.CityNames.begin(), record.CityNames.end());
    }
    summary.UserCities = static_cast<int>(document.UserCities.size());
    for (const ReadProblem& problem : document.Problems) {
        if (problem.What == ReadProblem::Kind::AlarmSlot) {
            summary.Problems.push_back(
                FillIn(kSlotOutOfRange, {ItemRecordName(document.Items[static_cast<size_t>(problem.Item)]),
                                         std::to_string(problem.Slot + 1), problem.Text}));
        } else {
            summary.Problems.push_back(problem.Text);
        }
    }
    return summary;
}

// Reads text as a layout: its document, and what the reading found.
std::pair<SettingsDocument, LayoutSummary> ReadLayoutText(const std::string& text, LayoutSource source,
                                                          const NoteDef& defaultNote) {
    std::pair<SettingsDocument, LayoutSummary> read;
    try {
        read.first = ReadLayout(text, source, defaultNote);
        read.second = SummaryOf(read.first);
    } catch (const ConvertError& error) {
        read.second.Problems.push_back(error.what()); // nothing after it can be read
    }
    // The writer ends every line: a copy that stops inside one was cut off on its way.
    if (source == LayoutSource::ServiceCopy && !text.empty() && text.back() != '\n' && read.second.Problems.empty()) {
        read.second.Problems.push_back(kLastLineCut);
    }
    return read;
}

} // namespace

bool SettingsDesktop::StorePassword(const std::string&) {
    return false;
}

std::optional<std::string> SettingsDesktop::ReadPassword() {
    return std::nullopt;
}

void SettingsDesktop::PasswordKeptInMemory() {}

void SettingsDesktop::Notice(const std::string&) {}

void SettingsDesktop::Exit(int code) {
    std::_Exit(code); // at once: no destructors run behind the live windows
}

// Built from the number and not the name, so profile names need not be valid or distinct as file
// names.
std::string ProfileFileName(int32_t number) {
    return "vorda-profile-" + std::to_string(number) + ".ini";
}

std::string DataPath(bool create, const std::string& name) {
    const std::string folder = DataFolder();
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return folder + "/" + name;
    }
    if (create) {
        // An error here is not reported. The path is returned all the same, and it is the write
        // that follows which fails and can be noticed.
        std::filesystem::create_directories(folder, ec);
        return folder + "/" + name;
    }
    return name;
}

LayoutSummary ReadLayoutSummary(const std::string& text, LayoutSource source) {
    return ReadLayoutText(text, source, NoteDef{}).second;
}

std::string LayoutCountsText(const LayoutSummary& summary) {
    // Kind k is one of kLayoutCountPatterns' pairs.
    const auto count = [](int n, size_t k) {
        return FillIn(kLayoutCountPatterns[2 * k + (n == 1 ? 0 : 1)], {std::to_string(n)});
    };
    std::string text =
        count(summary.Clocks, 0) + ", " + count(summary.Feeds, 1) + ", " + count(summary.Rates, 2) + ", ";
    if (summary.Logos > 0) {
        text += count(summary.Logos, 3) + ", ";
    }
    return text + count(summary.Notes, 4) + ", " + count(summary.UserCities, 5);
}

void DeleteProfileFile(int32_t number) {
    // With an error code, remove does not throw, and a file that is already gone is no error. The
    // outcome is not passed on to the caller.
    std::error_code ec;
    std::filesystem::remove(DataPath(false, ProfileFileName(number)), ec);
}

std::string MakeInstallationId() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // The remainder runs from 0 to 8999, so each number lies between 1000 and 9999. Four
        // digits every time make the ID exactly 16 digits long.
        id += std::to_string(random() % 9000 + 1000);
    }
    return id;
}

SettingsFiles::SettingsFiles(SettingsModel model, SettingsDesktop& desktop)
    : Parts(model)
    , Desktop(desktop) {}

LayoutSummary SettingsFiles::ApplyLayout(const std::string& text, LayoutSource source) {
    auto [document, summary] = ReadLayoutText(text, source, Parts.Preferences.DefaultNote);
    if (summary.Problems.empty()) {
        ApplyLayoutDocument(document, Parts, source);
    }
    return summary;
}

LayoutSummary SettingsFiles::LoadProfile(int32_t number) {
    int error = 0;
    auto in = TokenReader::OpenFile(DataPath(false, ProfileFileName(number)), &error);
    if (!in) {
        LayoutSummary none;
        if (error == ENOENT || error == ENOTDIR) {
            Parts.Items.DestroyAllItems(); // a profile that never held an item
        } else {
            none.Problems.push_back(std::string("its file cannot be read: ") + std::strerror(error));
        }
        return none;
    }
    return ApplyLayout(in->Text(), LayoutSource::ProfileFile);
}

std::string SettingsFiles::SettingsText() {
    Prefs& prefs = Parts.Preferences;
    if (prefs.InstallationId.empty()) {
        prefs.InstallationId = MakeInstallationId();
    }
    return WriteSettings(MakeSettingsDocument(Parts));
}

std::string SettingsFiles::SyncCopyText() {
    return WriteLayout(MakeLayoutDocument(Parts), LayoutSource::ServiceCopy);
}

std::string SettingsFiles::ProfileText() {
    return WriteLayout(MakeLayoutDocument(Parts), LayoutSource::ProfileFile);
}

void SettingsFiles::StampLayoutChange() {
    Prefs& prefs = Parts.Preferences;
    const uint64_t now = LayoutDigestOf(SyncCopyText());
    if (now != prefs.LayoutDigest.value_or(LayoutDigestOf(""))) {
        prefs.LayoutDigest = now;
        prefs.LocalChangeTime = prefs.Now();
    }
}

void SettingsFiles::KeepLayoutDigest(std::string_view layout) {
    Parts.Preferences.LayoutDigest = LayoutDigestOf(layout);
}

void SettingsFiles::Save() {
    StampLayoutChange();
    const std::string path = DataPath(true, kSettingsFileName);
    RemoveStaleTemporaries(path);
    if (!WriteFileAtomically(path, SettingsText())) {
        Desktop.Notice(kUnableToWrite);
        Desktop.Exit(-1);
        return;
    }
    Parts.Preferences.Changed = false;
    StoreProxyPassword();
    // The file of the checked profile: CurrentProfile may differ from its name in
    // letter case, and its items must not be left unsaved for that.
    const int current = Parts.Profiles.CheckedIndex();
    if (current >= 0) {
        const ProfileDef& profile = Parts.Profiles.Entries()[static_cast<size_t>(current)];
        const std::string profilePath = DataPath(true, ProfileFileName(profile.Number));
        RemoveStaleTemporaries(profilePath);
        WriteFileAtomically(profilePath, ProfileText());
    }
}

ReadWarnings SettingsFiles::LoadSettingsFile() {
    const std::string path = DataPath(false, kSettingsFileName);
    int error = 0;
    auto in = TokenReader::OpenFile(path, &error);
    if (!in) {
        if (error == ENOENT || error == ENOTDIR) {
            return {}; // a first start: the defaults stay
        }
        // Reading on with the defaults would let the next save replace the user's file.
        throw UnreadableSettingsError(std::string(kUnableToRead) + ": " + std::strerror(error) + "\n" + path);
    }
    return ApplySettingsText(in->Text());
}

ReadWarnings SettingsFiles::ApplySettingsText(const std::string& text) {
    ReadWarnings warnings = ApplySettings(ReadSettings(text, Parts.Preferences.DefaultNote), Parts);
    for (const std::string& line : warnings) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return warnings;
}

ReadWarnings SettingsFiles::LoadAtStart() {
    Prefs& prefs = Parts.Preferences;
    prefs.TimeServerNext = UnixToDateTime(prefs.Now()); // the schedule counts in UTC
    prefs.AutoUpdateNext = LocalNow(prefs);
    ReadWarnings warnings = LoadSettingsFile();
    std::string& password = prefs.Connection.ProxyPassword;
    // Only a proxy login needs the password; without one the store is not asked (it may prompt to unlock).
    prefs.StoredProxyPassword =
        !prefs.Connection.ProxyUser.empty() ? Desktop.ReadPassword() : std::optional<std::string>();
    if (!password.empty()) {
        prefs.MarkChanged(); // the file holds it in the clear: rewrite it without, soon
    } else if (prefs.StoredProxyPassword) {
        password = *prefs.StoredProxyPassword;
    }
    if (Parts.Profiles.Entries().empty()) {
        prefs.ProfileCount += 1;
        Parts.Profiles.AddProfile("Default", prefs.ProfileCount);
    }
    // What was read is no change: only a later change of it makes this computer's layout newer.
    KeepLayoutDigest(SyncCopyText());
    return warnings;
}

// Moves a changed proxy password into the credential store; without one it
// stays in memory for the session and the user is told once. A store that
// failed is not asked again this session: each attempt may wait for it (or for
// a keyring prompt) in a local event loop, and the exit saves would each wait.
void SettingsFiles::StoreProxyPassword() {
    Prefs& prefs = Parts.Preferences;
    const std::string& password = prefs.Connection.ProxyPassword;
    if (StoringPassword || prefs.PasswordInMemoryTold ||
        password == prefs.StoredProxyPassword.value_or(std::string())) {
        return;
    }
    StoringPassword = true;
    const bool stored = Desktop.StorePassword(password);
    StoringPassword = false;
    if (stored) {
        prefs.StoredProxyPassword = password;
    } else {
        prefs.PasswordInMemoryTold = true;
        Desktop.PasswordKeptInMemory();
    }
}

} // namespace vorda
