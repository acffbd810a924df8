#pragma once

// Text to settings document and back. Pure: nothing here touches the program,
// a file or a window. What the program makes of a document:
// settings/SettingsApply.h.

#include "settings/SettingsDocument.h"

#include <string>
#include <string_view>

namespace vorda {

// A whole "vorda.ini". defaultNote is the default note in use: a note block
// read before any "DefaultNote" key takes its font. Words that are no key are
// skipped; a value out of range is left out and named in Problems.
SettingsDocument ReadSettings(std::string_view text, const NoteDef& defaultNote = NoteDef{});
// A layout: the item blocks (and the user-city lines of a service copy); every
// other word is skipped.
SettingsDocument ReadLayout(std::string_view text, LayoutSource source, const NoteDef& defaultNote = NoteDef{});

// The whole "vorda.ini" in its canonical layout.
std::string WriteSettings(const SettingsDocument& document);
// A service copy (user-city lines, then item blocks) or a profile file (item blocks).
std::string WriteLayout(const SettingsDocument& document, LayoutSource source);

} // namespace vorda
