#include "app/SyncForms.h"

#include "app/TrayApplication.h"
#include "dialogs/CityPicker.h"
#include "model/Prefs.h"
#include "online/SyncDialog.h"
#include "online/UpdateCheck.h"
#include "online/UpdateDialog.h"
#include "platform/ModalDialog.h"

namespace vorda {

void ConnectVordaSync(TrayApplication& tray, OnDemand<SyncDialog>& dialog, OnDemand<CityPicker>& picker) {
    dialog.SetMaker([&picker] {
        auto made = std::make_unique<SyncDialog>();
        // A picker not made yet fills its tree from the new cities when it is.
        made->RebuildCityTree = [&picker] {
            if (CityPicker* shown = picker.IfMade())
                shown->FillTree();
        };
        return made;
    });
    tray.Hooks.ShowVordaSync = [&dialog] {
        // The layout on screen is saved first, but opening the dialog is no change of it: a
        // new change time here would make every check find the local layout newer than the
        // service's copy, and a put would replace a newer copy.
        ThePrefs().Changed = true;
        dialog->Prepare();
        ShowModal(*dialog);
    };
    tray.Hooks.SyncDialogActive = [&dialog] {
        const SyncDialog* made = dialog.IfMade();
        return made != nullptr && made->isVisible() && made->isActiveWindow();
    };
    tray.Hooks.RefreshSyncStatus = [&dialog] {
        if (SyncDialog* made = dialog.IfMade())
            made->RefreshStatus();
    };
}

void ConnectUpdate(TrayApplication& tray, OnDemand<UpdateCheck>& check, OnDemand<UpdateDialog>& dialog) {
    check.SetMaker([] {
        auto made = std::make_unique<UpdateCheck>();
        made->CheckSchedule(); // the status text the tick would have set; a due check starts
        return made;
    });
    dialog.SetMaker([&check] { return std::make_unique<UpdateDialog>(*check); });
    tray.Hooks.CheckSchedule = [&check] {
        if (UpdateCheck* made = check.IfMade())
            made->CheckSchedule();
        else if (UpdateCheck::CheckDue())
            check.Get(); // made, it runs the check
    };
    tray.Hooks.ShowVersionSync = [&dialog] { ShowModal(*dialog); };
}

} // namespace vorda
