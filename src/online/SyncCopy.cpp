#include "online/SyncCopy.h"

#include "model/ItemList.h"
#include "settings/AtomicFile.h"
#include "settings/SettingsFile.h"
#include "timezone/CityDatabase.h"

std::string WriteTransferFile() {
    std::string text = SyncCopyText();
    // The text goes out as it is even when the file cannot be kept.
    WriteFileAtomically(DataPath(true, kSyncFileName), text);
    return text;
}

bool ApplyDownloadedLayout(const std::string& fileText) {
    if (!WriteFileAtomically(DataPath(true, kBeforeSyncFileName), SyncCopyText()) ||
        !WriteFileAtomically(DataPath(true, kSyncFileName), fileText))
        return false;
    Items().DestroyAllItems(); // before the cities that items point to
    ClearUserCities();
    const ReadWarnings warnings = LoadLayout(kSyncFileName);
    if (!warnings.empty()) {
        throw ConvertError(warnings.front());
    }
    return true;
}
