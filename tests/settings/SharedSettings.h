#pragma once

// The settings files over a model a test or benchmark set up, to look at the
// file it makes or read one into it. No rate store: rate lines stay in the
// settings.

#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"

#include <string>

namespace vorda {

// No credential store, and a failed write ends the process.
class PlainSettingsDesktop final : public SettingsDesktop {};

// The settings files of the model's preferences, time values, items and profiles.
inline SettingsFiles PlainSettingsFiles(const SettingsModel& model, SettingsDesktop& desktop) {
    return SettingsFiles(SettingsModel{model.Preferences, model.Time, model.Items, model.Profiles, nullptr}, desktop);
}

// The whole "vorda.ini" of the model as it is.
inline std::string SettingsText(const SettingsModel& model) {
    PlainSettingsDesktop desktop;
    return PlainSettingsFiles(model, desktop).SettingsText();
}

// Reads text as "vorda.ini" into the model.
inline ReadWarnings ApplySettingsText(const SettingsModel& model, const std::string& text) {
    PlainSettingsDesktop desktop;
    return PlainSettingsFiles(model, desktop).ApplySettingsText(text);
}

} // namespace vorda
