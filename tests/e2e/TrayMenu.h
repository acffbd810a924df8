#pragma once

// Walks the tray menu of a running program with keys.

#include "support/XSession.h"

#include <functional>
#include <string>

namespace vorda {

// Opens the tray menu of the program (its file name names the tray icon's
// window) and presses keys there (the first Up selects the last
// entry, "Exit"); retried until done holds. False when there is no tray icon or
// done never holds.
inline bool FromTrayMenu(XSession& x, const std::string& keys, const std::function<bool()>& done,
                         const std::string& program = "vorda") {
    using namespace std::chrono_literals;
    const std::optional<Rect> icon = x.TrayIconOf(program);
    if (!icon)
        return false;
    const std::string centre = std::to_string(icon->X + icon->W / 2) + " " + std::to_string(icon->Y + icon->H / 2);
    return XSession::WaitFor(
        [&] {
            const size_t windows = x.VisibleWindows("vorda").size();
            x.Run("xdotool mousemove " + centre + " click 3");
            if (XSession::WaitFor([&] { return x.VisibleWindows("vorda").size() > windows; }, 3s))
                x.Run("xdotool key " + keys);
            if (XSession::WaitFor(done, 3s))
                return true;
            x.Run("xdotool key Escape Escape Escape");
            return false;
        },
        30s);
}

} // namespace vorda
