#include "app/SyncForms.h"

#include "app/TrayApplication.h"
#include "online/SyncDialog.h"
#include "platform/ModalDialog.h"
#include "model/Prefs.h"
#include "dialogs/CityPicker.h"

void ConnectVordaSync(TrayApplication& tray, SyncDialog& dialog, CityPicker& picker) {
    tray.Hooks.ShowVordaSync = [&dialog] {
        // The layout on screen is saved first, but opening the dialog is no change of it: a
        // new change time here would make every check find the local layout newer than the
        // service's copy, and a put would replace a newer copy.
        ThePrefs().Changed = true;
        dialog.Prepare();
        ShowModal(dialog);
    };
    tray.Hooks.SyncDialogActive = [&dialog] { return dialog.isVisible() && dialog.isActiveWindow(); };
    tray.Hooks.RefreshSyncStatus = [&dialog] { dialog.RefreshStatus(); };
    dialog.RebuildCityTree = [&picker] { picker.FillTree(); };
}
