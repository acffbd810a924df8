#pragma once

// Wiring of the online dialogs. "Vorda Sync": the tray menu opens it, the tick
// refreshes its status while it is the active window, and a download rebuilds
// the city picker's tree. "Automatic Update": the tick runs its schedule, and
// the check is made when one is due or the menu opens the dialog, which shows its status.

#include "base/OnDemand.h"

namespace vorda {

class CityPicker;
class SyncDialog;
class TrayApplication;
class UpdateCheck;
class UpdateDialog;

void ConnectVordaSync(TrayApplication& tray, OnDemand<SyncDialog>& dialog, OnDemand<CityPicker>& picker);
void ConnectUpdate(TrayApplication& tray, OnDemand<UpdateCheck>& check, OnDemand<UpdateDialog>& dialog);

} // namespace vorda
