#pragma once

// The settings files over the program's shared model, for tests and
// benchmarks that set the model up and look at the file it makes, or read one
// into it. No rate store: rate lines stay in the settings.

#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"

#include <string>

namespace vorda {

// No credential store, and a failed write ends the process.
class PlainSettingsDesktop final : public SettingsDesktop {};

inline SettingsFiles SharedSettingsFiles(SettingsDesktop& desktop) {
    return SettingsFiles(SettingsModel{ThePrefs(), SharedTime(), Items(), Profiles(), nullptr}, desktop);
}

// The whole "vorda.ini" of the model as it is.
inline std::string SettingsText() {
    PlainSettingsDesktop desktop;
    return SharedSettingsFiles(desktop).SettingsText();
}

// Reads text as "vorda.ini" into the model.
inline ReadWarnings ApplySettingsText(const std::string& text) {
    PlainSettingsDesktop desktop;
    return SharedSettingsFiles(desktop).ApplySettingsText(text);
}

} // namespace vorda
