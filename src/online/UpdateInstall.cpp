#include "online/UpdateInstall.h"

#include "base/Tokens.h"
#include "base/Translatable.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "net/NetworkTexts.h"
#include "online/ReleaseCheck.h"
#include "online/ReleaseHeader.h"
#include "online/UpdateReply.h"
#include "settings/AtomicFile.h"
#include "settings/ProfileCities.h"
#include "timezone/CityTables.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vorda {

namespace {

constexpr const char* kUnableToWrite = QT_TRANSLATE_NOOP("vorda::UpdateInstall", "Unable to write file");

// "New Cities Data", naming the cities that clocks kept from the old database.
std::string NewCitiesStatus(const std::vector<std::string>& keptCities) {
    if (keptCities.empty())
        return QT_TRANSLATE_NOOP("vorda::UpdateInstall", "New Cities Data");
    std::string names;
    for (size_t i = 0; i < keptCities.size(); ++i)
        names += (i == 0 ? "" : ", ") + keptCities[i];
    return FillIn(kNewCitiesKeptPattern, {names});
}

// Back to the database the tables held before the new one was tried.
void ReloadInstalledCities(CityTables& cities) {
    cities.Load(std::string(cities.LoadedFile()));
}

UpdateResult InstallCities(std::string_view bytes, const std::string& dataFolder, ItemList& items,
                           const ProfileList& profiles, CityTables& cities) {
    // Read while the tables still hold the cities those profiles were saved with.
    const std::vector<CityDef> profileCities = DatabaseCitiesOfProfiles(profiles, cities);
    TokenReader in{std::string(bytes)};
    if (!cities.Load(in) || cities.CityCount() == 0) {
        ReloadInstalledCities(cities);
        return {
            QT_TRANSLATE_NOOP("vorda::UpdateInstall", "Error: The new city database is incomplete"), {}, {}, false, {}};
    }
    const std::string path = dataFolder + "/" + kCitiesFileName;
    if (!WriteFileAtomically(path, bytes)) {
        ReloadInstalledCities(cities);
        return {kUnableToWrite, {}, {}, false, {}};
    }
    cities.Load(path); // the same tables; later restores come back to this file
    // At once, in this event: a save before the clocks found their cities would
    // write the names that now stand at their old table positions.
    std::vector<std::string> kept = items.RefreshAll();
    const std::vector<std::string> keptForProfiles = cities.KeepCitiesNoLongerFound(profileCities);
    if (!keptForProfiles.empty()) {
        items.Preferences().MarkChanged(); // the new user cities are saved
        kept.insert(kept.end(), keptForProfiles.begin(), keptForProfiles.end());
    }
    return {NewCitiesStatus(kept), {}, {}, true, {}};
}

UpdateResult SavePackage(std::string_view bytes, const std::string& cacheFolder) {
    std::error_code error;
    std::filesystem::create_directories(cacheFolder, error);
    const std::string path = cacheFolder + "/" + kUpdatePackageName;
    if (!WriteFileAtomically(path, bytes))
        return {kUnableToWrite, {}, {}, false, {}};
    return {QT_TRANSLATE_NOOP("vorda::UpdateInstall", "New Executable"), {}, path, false, {}};
}

// A new program this build leaves to the distribution: named, never written.
UpdateResult NameNewerProgram(const UpdateReplyDef& def) {
    UpdateResult result;
    if (const std::optional<ReleaseHeaderDef> header = ReadReleaseHeader(def.ReleaseLine))
        result.NewerVersion = header->Version;
    return result;
}

} // namespace

UpdateResult ApplyUpdateReply(std::string_view reply, const UpdatePlaces& places, std::string_view publicKey,
                              const InstalledRelease& installed, ItemList& items, const ProfileList& profiles,
                              CityTables& cities) {
    const UpdateReplyDef def = ReadUpdateReply(reply);
    using Verdict = UpdateReplyDef::Verdict;
    switch (def.Result) {
    case Verdict::Broken:
        return {FillIn(kErrorWith, {def.ErrorText}), {}, {}, false, {}};
    case Verdict::Unknown:
        return {QT_TRANSLATE_NOOP("vorda::UpdateInstall", "An error occurred"), {}, {}, false, {}};
    case Verdict::UpToDate:
        return {QT_TRANSLATE_NOOP("vorda::UpdateInstall", "No updates available"), {}, {}, false, {}};
    case Verdict::Debug:
        return {{}, def.VerdictLine, {}, false, {}};
    case Verdict::NewProgram:
    case Verdict::NewCities:
    case Verdict::NewerProgram:
        break;
    }
    switch (CheckRelease(def, publicKey, installed)) {
    case ReleaseCheck::NotSigned:
        return {kNotSignedText, {}, {}, false, {}};
    case ReleaseCheck::NotNewer:
        return {kNotNewerText, {}, {}, false, {}};
    case ReleaseCheck::Genuine:
        break;
    }
    if (def.Result == Verdict::NewCities)
        return InstallCities(def.Payload, places.DataFolder, items, profiles, cities);
    // "NEWER" comes only to a program that asked for no package; one that takes packages and
    // gets it anyway has nothing to install either.
    if (def.Result == Verdict::NewerProgram || !places.SelfUpdate)
        return NameNewerProgram(def);
    return SavePackage(def.Payload, places.CacheFolder);
}

} // namespace vorda
