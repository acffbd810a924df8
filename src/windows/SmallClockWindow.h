#pragma once
// The Small clock: city on the name panel, weekday and time over the picture.

#include "windows/ClockWindow.h"

namespace vorda {

class SmallClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    explicit SmallClockWindow(Prefs& settings);
    QLabel* Background;
};

} // namespace vorda
