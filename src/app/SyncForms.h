#pragma once

// Wiring of the "Vorda Sync" dialog: the tray menu opens it, the tick
// refreshes its status while it is the active window, and a download rebuilds
// the city picker's tree.

class CityPicker;
class SyncDialog;
class TrayApplication;

void ConnectVordaSync(TrayApplication& tray, SyncDialog& dialog, CityPicker& picker);
