#pragma once

#include <string>

// The transfer file "vorda-sync.ini" in the data folder: the layout (user
// cities, then items) that the "Vorda Sync" dialog uploads, or that it
// downloaded and applies.

inline constexpr const char* kBeforeSyncFileName = "vorda-before-sync.ini";

// Writes the current layout to the transfer file and returns its text.
std::string WriteTransferFile();

// Replaces the layout with a downloaded one. The current layout is first kept
// in "vorda-before-sync.ini", so a wrong download can be undone by hand; then
// the download goes to the transfer file, every item and user city is removed
// and the file's user cities and items are read. Nothing else in the file is
// applied. False, with nothing changed, when either file cannot be written.
// A time or date out of range is read as no value (that alarm slot has no
// alarm) and the rest is read; then ConvertError tells of the first one.
bool ApplyDownloadedLayout(const std::string& fileText);
