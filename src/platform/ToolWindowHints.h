#pragma once

class QApplication;

namespace vorda {

// Item windows are tool windows and must not appear in task bars or pagers.
// Window managers honour that only through _NET_WM_STATE, which the toolkit
// does not set for tool windows, so every tool window gets SKIP_TASKBAR and
// SKIP_PAGER just before it is first mapped (the toolkit keeps states that
// are already there). Does nothing on platforms other than X11.
void InstallToolWindowHints(QApplication& app);

} // namespace vorda
