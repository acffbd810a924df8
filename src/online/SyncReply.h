#pragma once

#include "base/Translatable.h"
#include "online/SyncRequest.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorda {

// A refusal's status: the service's own words follow (they are not translated).
inline constexpr const char* kSyncRefused = QT_TRANSLATE_NOOP("vorda::SyncReply", "Error : %1");

// Reading the settings service's reply and deciding what the "Vorda Sync"
// dialog does next. The body (after the head) begins with "OK" (any letter
// case), one separator and the stored copy's change time in decimal seconds up
// to the first line feed; for a get, the stored transfer file follows. Any
// other body is a message for the user.
struct SyncReplyDef {
    enum class Outcome {
        Refused, // Status = "Error : " + the whole body
        Invalid, // "Invalid response"
        Ok,
    };
    Outcome Result = Outcome::Invalid;
    std::string Status;
    int64_t RemoteChangeTime = 0;
    std::string FileText; // after the time line
};
SyncReplyDef ReadSyncReply(std::string_view reply);

// Whether a downloaded transfer file holds a layout: a user-city line or an
// item block. One that holds neither would clear the desktop and is refused.
bool HoldsLayout(std::string_view fileText);

// What the dialog does with a reply to its request for action.
struct SyncStepDef {
    enum class Next {
        ShowError,       // red Status, nothing else changes
        ApplyDownload,   // write FileText, replace the layout, then finish with Status
        FinishPut,       // finish with Status
        AskGet,          // Status shown, then ask Question; OK: a get one second later
        AskPut,          // ask Question; OK: a put one second later
        AlreadyUpToDate, // Status shown, Notice told, LastVordaSync = now, close
    };
    Next What = Next::ShowError;
    std::string Status;
    std::string Question; // AskGet, AskPut
    std::string Notice;   // AlreadyUpToDate
    int64_t RemoteChangeTime = 0;
    std::string FileText;
};
SyncStepDef NextSyncStep(SyncAction action, std::string_view reply, int64_t localChangeTime);

inline constexpr const char* kSyncStatusInvalid = "Invalid response";

} // namespace vorda
