#pragma once

// Between a settings document and the program: applying a document read from
// a file, and making the document a file is written from. Applying creates the
// items (they build their windows through the window factory); neither step
// reads or writes text.

#include "settings/SettingsDocument.h"
#include "settings/SettingsModel.h"

#include <string>
#include <vector>

namespace vorda {

// What a reading left out, one line each: a time or date out of range. Such a
// value is not used (an alarm slot holding one has no alarm) and the rest of the
// file is read; empty when the file read cleanly.
using ReadWarnings = std::vector<std::string>;

// Every value the document holds replaces the program's; its profile lines are
// replayed, its feed addresses, rate lines and user cities added, and its items
// created and shown one after the other (up to the list's limit). The warnings
// name what the reading left out.
ReadWarnings ApplySettings(const SettingsDocument& document, SettingsModel& model);
// The whole program as "vorda.ini" holds it.
SettingsDocument MakeSettingsDocument(SettingsModel& model);

// The document's items replace the program's, and for a service copy its user
// cities replace the user cities. Nothing else is applied.
void ApplyLayoutDocument(const SettingsDocument& document, SettingsModel& model, LayoutSource source);
// The items and user cities, and the default note their notes are written against.
SettingsDocument MakeLayoutDocument(SettingsModel& model);

} // namespace vorda
