#pragma once

// Every window the program creates once at start-up, in creation order, and
// the wiring that lets them reach each other. They live until the program ends.

#include "model/ItemView.h"
#include "platform/CredentialStore.h"

#include <memory>

class ClockSetter;
class ExerciseTimeWindow;
class SystemClock;
class TimeSyncDialog;
class SyncDialog;
class ConnectionDialog;
class TrayApplication;
class TimeConverter;
class ProfileNameForm;
class CityPicker;
class AlarmDialog;
class AboutBox;
class UpdateDialog;
class WindowLabelDialog;
class WorldMapWindow;
class CurrencyPairDialog;
class RateStore;
class FeedSettingsDialog;
class HintWindow;

struct ProgramForms {
    ProgramForms();
    ~ProgramForms();
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    std::unique_ptr<TrayApplication> Tray;
    std::unique_ptr<AlarmDialog> AlarmSettings;
    std::unique_ptr<CityPicker> CityChoice;
    std::unique_ptr<ConnectionDialog> ConnectionSettings;
    std::unique_ptr<TimeConverter> Converter;
    std::unique_ptr<SyncDialog> VordaSync;
    std::unique_ptr<ProfileNameForm> AddProfile;
    std::unique_ptr<TimeSyncDialog> TimeSync;
    std::unique_ptr<ExerciseTimeWindow> ExerciseTime;
    std::unique_ptr<WindowLabelDialog> LabelEditor;
    std::unique_ptr<AboutBox> About;
    std::unique_ptr<UpdateDialog> Update;
    std::unique_ptr<WorldMapWindow> WorldMap;
    std::unique_ptr<RateStore> Rates; // the exchange rates every rate tile reads
    std::unique_ptr<CurrencyPairDialog> PairChooser;
    ItemViewPtr Logo;                             // one hidden logo window that belongs to no item
    std::unique_ptr<CredentialStore> Credentials; // the proxy password's store
    std::unique_ptr<FeedSettingsDialog> FeedSettings;
    std::unique_ptr<HintWindow> Hint; // descriptions of headlines beside the pointer
};

// Creates the forms, the main form first, and connects their hooks. "Time
// Sync" sets the computer's clock through setter.
void CreateForms(ProgramForms& forms, SystemClock& clock, ClockSetter& setter);
// Leaves no hook of the item model, the windows or the settings pointing into the forms.
void DisconnectForms();
