#pragma once

// Every window of the program and the wiring that lets them reach each other.
// Once made, they live until the program ends.

#include "base/OnDemand.h"
#include "platform/CredentialStore.h"

#include <memory>

namespace vorda {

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
class UpdateCheck;
class UpdateDialog;
class WindowLabelDialog;
class WorldMapWindow;
class CurrencyPairDialog;
class RateStore;
class FeedSettingsDialog;
class HintWindow;

// The tray comes first and lives from start to end; every dialog and window
// after it is made the first time it is used, and wired as it is made.
struct ProgramForms {
    ProgramForms();
    ~ProgramForms();
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    std::unique_ptr<TrayApplication> Tray;
    std::unique_ptr<CredentialStore> Credentials; // the proxy password's store
    std::unique_ptr<RateStore> Rates;             // the exchange rates every rate tile reads
    OnDemand<AlarmDialog> AlarmSettings;
    OnDemand<CityPicker> CityChoice;
    OnDemand<ConnectionDialog> ConnectionSettings;
    OnDemand<TimeConverter> Converter;
    OnDemand<SyncDialog> VordaSync;
    OnDemand<ProfileNameForm> AddProfile;
    OnDemand<TimeSyncDialog> TimeSync;
    OnDemand<ExerciseTimeWindow> ExerciseTime;
    OnDemand<WindowLabelDialog> LabelEditor;
    OnDemand<AboutBox> About;
    OnDemand<UpdateCheck> AutomaticUpdate; // made when a check is due or the dialog opens
    OnDemand<UpdateDialog> Update;
    OnDemand<WorldMapWindow> WorldMap;
    OnDemand<CurrencyPairDialog> PairChooser;
    OnDemand<FeedSettingsDialog> FeedSettings;
    OnDemand<HintWindow> Hint; // descriptions of headlines beside the pointer
};

// Creates the tray and the stores, and sets how every other form is made and
// wired on first use. "Time Sync" sets the computer's clock through setter.
void CreateForms(ProgramForms& forms, SystemClock& clock, ClockSetter& setter);
// Leaves no hook of the item model, the windows or the settings pointing into the forms.
void DisconnectForms();

} // namespace vorda
