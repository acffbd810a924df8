#pragma once

// Walks the tray menu's "Profile" submenu of a running program with keys.

#include "TrayMenu.h"

namespace vorda {

// Opens the tray menu, enters "Profile" and presses keys there (from its first
// entry); retried until done holds. False when there is no tray icon or done never holds.
inline bool FromProfileMenu(XSession& x, const std::string& keys, const std::function<bool()>& done) {
    // From the bottom: Exit, Hide All, then Profile.
    return FromTrayMenu(x, "Up Up Up Right " + keys, done);
}

} // namespace vorda
