#pragma once

// The parts of the program that the settings files describe, as the apply
// and make steps and the file lifecycle reach them.

namespace vorda {

class ItemList;
class Prefs;
class ProfileList;
class RateLines;
struct SharedTimeValues;

struct SettingsModel {
    Prefs& Preferences;
    SharedTimeValues& Time;
    ItemList& Items;
    ProfileList& Profiles;
    // The rate store once there is one; without it the lines read are kept in
    // Preferences.Rates and written back as they were.
    RateLines* Rates = nullptr;
};

} // namespace vorda
