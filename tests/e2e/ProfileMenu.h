#pragma once

// Walks the tray menu's "Profile" submenu of a running program with keys.

#include "support/XSession.h"

#include <functional>
#include <string>

// Opens the tray menu, enters "Profile" and presses keys there (from its first
// entry); retried until done holds. False when there is no tray icon or done never holds.
inline bool FromProfileMenu(XSession& x, const std::string& keys, const std::function<bool()>& done) {
    using namespace std::chrono_literals;
    const std::optional<Rect> icon = x.TrayIconOf("vorda");
    if (!icon)
        return false;
    const std::string centre = std::to_string(icon->X + icon->W / 2) + " " + std::to_string(icon->Y + icon->H / 2);
    return XSession::WaitFor(
        [&] {
            const size_t windows = x.VisibleWindows("vorda").size();
            x.Run("xdotool mousemove " + centre + " click 3");
            if (XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() > windows; }, 3s))
                // From the bottom: Exit, Hide All, then Profile.
                x.Run("xdotool key Up Up Up Right " + keys);
            if (XSession::WaitFor(done, 3s))
                return true;
            x.Run("xdotool key Escape Escape Escape");
            return false;
        },
        30s);
}
