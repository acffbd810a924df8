#pragma once

// The hidden main form: owns the tray icon with the application menu and the
// one-second tick that drives every item. It is never shown.

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <utility>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vorda {

class ItemList;
class Prefs;
class Stopwatch;
class SystemClock;
struct SharedTimeValues;

class TrayApplication final : public QObject {
    Q_OBJECT
public:
    TrayApplication(SystemClock& clock, Prefs& prefs, SharedTimeValues& values, ItemList& items,
                    QObject* parent = nullptr);
    ~TrayApplication() override;

    // Shared with every item (UtcNow, LocalBias, Converting, ConvertTime).
    SharedTimeValues& Values;

    // The application menu, in menu order; separators are actions too.
    QMenu* TrayMenu = nullptr;
    QAction* AboutAction = nullptr;
    QAction* HelpAction = nullptr;
    QAction* AlwaysOnTopAction = nullptr;
    QAction* ToolsSeparator = nullptr;
    QAction* WorldMapAction = nullptr;
    QAction* ExerciseTimeAction = nullptr;
    QAction* StopwatchSeparator = nullptr;
    QAction* StopwatchAction = nullptr;
    QAction* OnlineSeparator = nullptr;
    QAction* TimeSyncAction = nullptr;
    QAction* VordaSyncAction = nullptr;
    QAction* UpdateAction = nullptr;
    QAction* ConnectionSettingsAction = nullptr;
    QAction* CreateSeparator = nullptr;
    QAction* CreateClocksAction = nullptr;
    QAction* CreateFeedAction = nullptr;
    QAction* CreateRateAction = nullptr;
    QAction* ProfileSeparator = nullptr;
    QMenu* ProfileMenu = nullptr; // profile entries go before ProfileEntriesEnd
    QAction* ProfileEntriesEnd = nullptr;
    QAction* AddProfileAction = nullptr;
    QAction* DeleteProfileAction = nullptr;
    QAction* HideAllAction = nullptr;
    QAction* ExitSeparator = nullptr;
    QAction* ExitAction = nullptr;

    QSystemTrayIcon* TrayIcon = nullptr;

    // One tick; also run by the time converter when its inputs change.
    void Tick();
    // TickTimer: armed to fire just after each whole second of the system clock.
    void EnableTimer(bool enabled);
    bool TimerEnabled() const { return TimerOn; }
    int TimerDelayMs() const;

    // Puts the icon in the tray (once; start-up does it after the item windows
    // are up). A balloon asked for before then is shown with it.
    void ShowTrayIcon();
    // No tray host came: one message says a second start opens the menu, unless
    // its "Do not show again" was ticked before.
    void TellNoTray();

    void RefreshUtc();
    // UTC minus local in minutes; 0 and a balloon when it cannot be read.
    int ReadSystemBias();

    void ToggleHideAll();
    void SetAllVisible(bool visible);
    void ShowBalloon(const QString& text);
    void ShowAbout();
    void OpenHelp();
    void ToggleAlwaysOnTop();
    // The menu shows what the settings just read hold: "Always on top", "Hide All", and
    // the Internet commands greyed when Internet access is switched off.
    void ShowSettingsRead();
    void CreateClocks();
    void CreateFeed();
    void CreateRate();
    void ApplicationDeactivated();

    // "Exit": save, remove the tray icon, end the message loop.
    void ExitProgram();
    // A close request (session end, SIGTERM/SIGINT/SIGHUP): save, allow the close.
    bool HandleCloseRequest();
    // Save and quit, for close requests; safe to run more than once. Every
    // open message box closes and none opens from then on, so a save that
    // fails ends the program without waiting for an answer. Before start-up
    // has finished (the settings may be half read, a start-up message may be
    // open) it saves nothing and leaves the rest to start-up, which sees IsClosing.
    void CloseAndQuit();
    // A close request has been handled (it may have come before the message loop ran).
    bool IsClosing() const { return Closing; }
    // Start-up has read the settings and runs the message loop from now on.
    void SetStarted() { Started = true; }

    // Opens the application menu at the pointer (tray right click, second start).
    void PopupAtPointer();
    // Local date and time as the tray tip shows it, and the stopwatch's time while it runs.
    QString TipText() const { return Tip; }
    // The tip shows this stopwatch while it runs (updated by the tick).
    void ShowInTip(const Stopwatch& watch) { TipStopwatch = &watch; }

signals:
    void BalloonShown(const QString& title, const QString& text);

    // Once a tick, in this order, each on its own: a failing step holds back none after it.
    void TimeSyncScheduleDue();
    void UpdateScheduleDue();
    void SaveDue(); // the settings changed since the last save (tick), or a close request came
    void TickDone();

    // The menu's commands that other windows carry out.
    void AboutRequested();
    void HelpRequested();
    void WorldMapRequested();
    void ExerciseTimeRequested();
    void TimeSyncRequested();
    void VordaSyncRequested();
    void UpdateRequested();
    void ConnectionSettingsRequested();
    void StopwatchRequested();
    void CreateClocksRequested(); // "Create Vorda": clocks from a city choice
    void CreateFeedRequested();
    void CreateRateRequested();
    void AddProfileRequested();
    void DeleteProfileRequested();

    // The program lost the focus (a hint beside the pointer goes).
    void FocusLost();

private:
    void BuildMenu();
    void WatchForTrayHost();
    void OnTimer();
    void ArmTimer();
    void UnhideBeforeCreate();
    void LeaveTopBand();
    // Exit and close requests: save (after start-up), remove the tray icon, end every event loop.
    void SaveAndQuit();

    SystemClock& Clock;
    Prefs& Preferences;
    ItemList& Items;
    QTimer TickTimer;
    QTimer TrayPoll;
    int TrayPollsLeft = 0;
    bool TrayOnHost = false;
    std::optional<std::pair<QString, QString>> PendingBalloon; // title, text
    bool TimerOn = false;
    bool Closing = false;
    bool Started = false;
    bool SavedOnClose = false; // a close request has saved (the loop's end need not again)
    QString Tip;
    const Stopwatch* TipStopwatch = nullptr;
};

} // namespace vorda
