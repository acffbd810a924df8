#pragma once

#include "base/Translatable.h"

#include <string>

namespace vorda {

class SettingsFiles;

// The transfer file "vorda-sync.ini" in the data folder: the layout (user
// cities, then items) that the "Vorda Sync" dialog uploads, or that it
// downloaded and applies.

inline constexpr const char* kBeforeSyncFileName = "vorda-before-sync.ini";

// Writes the current layout to the transfer file and returns its text.
std::string WriteTransferFile(SettingsFiles& settings);

struct DownloadOutcome {
    bool Applied = false;
    std::string Problem; // why the text was not applied; empty when a file could not be written
};

// Replaces the layout with a downloaded one, in one step and only when the
// text reads completely and cleanly (no value out of range, no item cut off).
// The current layout is first kept in "vorda-before-sync.ini", so a wrong
// download can be undone by hand; the download goes to the transfer file; then
// every item and user city is replaced by the text's. Nothing else in the text
// is applied. Nothing changes when the text has a problem or either file
// cannot be written.
DownloadOutcome ApplyDownloadedLayout(SettingsFiles& settings, const std::string& fileText);

struct LayoutSummary;

// The status of a download that was not applied, with the problem.
inline constexpr const char* kDownloadNotApplied = QT_TRANSLATE_NOOP("vorda::SyncCopy", "Download not applied: %1");

// A check's question, followed by what each side holds: "This computer: 2 clocks,
// ..." and "Settings service: ...", with the reason when the service's copy does
// not read cleanly.
UserText SyncQuestion(const std::string& question, const LayoutSummary& local, const LayoutSummary& remote);
std::string SyncQuestionText(const std::string& question, const LayoutSummary& local, const LayoutSummary& remote);

} // namespace vorda
