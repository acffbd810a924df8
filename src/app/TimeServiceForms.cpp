/*
 * Connects the tray's hooks and the settings reader to the two time windows, and turns clock
 * readings into TDateTime values. Both windows are built on demand with the setter or clock
 * captured by reference, so those must outlive the holders.
 */
#include "app/TimeServiceForms.h"

#include "app/TrayApplication.h"
#include "model/SharedTimeValues.h"
#include "platform/ModalDialog.h"
#include "platform/SystemClock.h"
#include "settings/SettingsFile.h"
#include "timesvc/ExerciseTimeWindow.h"
#include "timesvc/TimeSyncDialog.h"

namespace vorda {

void ConnectTimeSync(TrayApplication& tray, OnDemand<TimeSyncDialog>& dialog, ClockSetter& setter) {
    dialog.SetMaker([&setter] {
        auto made = std::make_unique<TimeSyncDialog>(setter);
        made->ShowNext(); // the next-sync text the tick would have set
        return made;
    });
    // With no dialog made, a call builds one only when a sync is due, so ordinary ticks cost just
    // the check.
    tray.Hooks.ShowNextSync = [&dialog] {
        if (TimeSyncDialog* made = dialog.IfMade())
            made->ShowNext();
        else if (TimeSyncDialog::SyncDue())
            dialog.Get(); // made, it starts the sync
    };
    tray.Hooks.ShowTimeSync = [&dialog] { ShowModal(*dialog); };
}

void ConnectExerciseTime(TrayApplication& tray, OnDemand<ExerciseTimeWindow>& window, SystemClock& clock) {
    window.SetMaker([&tray, &clock] {
        auto made = std::make_unique<ExerciseTimeWindow>([&clock] { return UtcFromClock(clock); });
        made->ShowAllItems = [&tray] { tray.SetAllVisible(true); };
        return made;
    });
    tray.Hooks.ShowExerciseTime = [&window] { window->Open(); };

    SettingsHooks& peers = SettingsPeers();
    // Hooks that go through the window build it if needed, while the start and reference times go
    // straight to the shared values and leave it unmade.
    peers.ExerciseMaster = [&window](const std::string& host) { window->SetMasterHost(QString::fromStdString(host)); };
    peers.ExerciseMasterEnabled = [&window] { window->EnableMaster(); };
    peers.ExerciseSlaveEnabled = [&window] { window->EnableSlave(); };
    peers.ExerciseStartTime = [](TDateTime t) { SharedTime().ExerciseBase = t; };
    peers.ExerciseRefTime = [](TDateTime t) { SharedTime().ExerciseReference = t; };
    peers.ExerciseSyncTime = [&window](TDateTime t) { window->SetSyncTime(t); };
}

// Whole seconds and the rest are added separately: 1500 ms gives second 1 plus 500/86400000 of a
// day. Before 1970 both parts are negative, so the sum still holds.
double UtcFromClock(SystemClock& clock) {
    const std::int64_t ms = clock.EpochMilliseconds();
    return UnixToDateTime(ms / 1000) + static_cast<double>(ms % 1000) / 86400000.0;
}

} // namespace vorda
