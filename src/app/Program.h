#pragma once

// The program: everything start-up makes, owned in one place and wired once.
// The tray comes first and lives from start to end; every dialog and window
// after it is made the first time it is used. The windows report what the user
// asked for with signals, and this is where they are connected.

#include "app/ItemCreation.h"
#include "app/TrayApplication.h"
#include "base/OnDemand.h"
#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/Stopwatch.h"
#include "settings/ProfileList.h"
#include "windows/ItemWindowMaker.h"

#include <memory>

namespace vorda {

class AboutBox;
class AlarmDialog;
class CityPicker;
class CityTables;
class ClockSetter;
class ConnectionDialog;
class CredentialStore;
class CurrencyPairDialog;
class ExerciseTimeWindow;
class FeedSettingsDialog;
class HintWindow;
class Item;
class ItemWindow;
class ProfileNameForm;
class RateStore;
class SettingsDesktop;
class SettingsFiles;
class StopwatchWindow;
class SyncDialog;
class SystemClock;
class TimeConverter;
class TimeSyncDialog;
class UpdateCheck;
class UpdateDialog;
class WindowLabelDialog;
class WorldMapWindow;

// It is the items' user interface: it makes their windows (through its window maker), connects each
// one as it is made, and opens the dialogs and messages the items ask for.
class Program final : private ItemCreationDialogs, private ItemUi {
public:
    // "Time Sync" sets the computer's clock through setter; both outlive the program. The
    // program owns the city tables read at start.
    Program(SystemClock& clock, ClockSetter& setter, std::unique_ptr<CityTables> cities);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The model every window and dialog works on.
    const std::unique_ptr<CityTables> Cities; // outlives the items, which point at its cities
    Prefs Preferences;
    SharedTimeValues Time;
    ItemList Items; // over Preferences and Time
    ProfileList Profiles;
    Stopwatch SessionStopwatch; // the tray's; never saved
    ItemWindowMaker WindowMaker;

    TrayApplication Tray;
    std::unique_ptr<CredentialStore> Credentials;   // the proxy password's store
    std::unique_ptr<RateStore> Rates;               // the exchange rates every rate tile reads
    std::unique_ptr<SettingsDesktop> SettingsFront; // what saving asks of the desktop
    std::unique_ptr<SettingsFiles> Settings;        // "vorda.ini", the profile files, the sync copy
    ItemCreation Creation;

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
    OnDemand<StopwatchWindow> StopwatchView;

    // "Vorda Sync": the layout on screen is saved first, then the dialog opens modally.
    void OpenVordaSync();
    // After the settings were read: the tray's menu and the Exercise Time window take up what they hold.
    void ShowSettingsRead();
    // Once per start, unless the user silenced it: where the platform cannot place windows
    // (Wayland without XWayland), says so, and that the saved places are kept.
    void TellIfWindowsCannotBePlaced();
    // The same notice, once per run, when the desktop showed an item window elsewhere than
    // it was put (a compositor that places X11 windows itself).
    void TellWindowsCannotBePlaced();

private:
    void SetDialogMakers(SystemClock& clock, ClockSetter& setter);
    void ConnectTray();
    void ConnectItemWindows();
    void ConnectWindow(ItemWindow& window);
    void ConnectFeeds();

    // The item windows' commands that the program carries out.
    void ChooseCity(Item& item);
    void SetFeed(Item& item);
    void DeleteItem(Item& item);
    void ShowHint(const QString& text, const QFont& font);
    void HideHint();

    std::vector<const CityDef*> PickCities() override;
    std::optional<std::string> AskFeedAddress() override;
    std::optional<RateChoice> AskRate() override;

    ItemViewPtr CreateWindow(ItemKind kind) override;
    std::unique_ptr<AlarmWindowView> CreateAlarmWindow(Item& clock) override;
    void OpenConverter(Item& clock) override;
    void OpenAlarmDialog(Item& clock) override;
    void Notice(const std::string& text) override;
    void NoticeText(const UserText& text) override;

    bool PlacementTold = false; // the notice that windows cannot be placed was shown this run
};

} // namespace vorda
