#pragma once
// The Medium clock: city on the name panel, short date, time, offset and the
// daylight-saving mark; "Show City" hides the city row.

#include "windows/ClockWindow.h"

namespace vorda {

class MediumClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    explicit MediumClockWindow(Prefs& settings);
    QLabel* Background;
    QLabel* CityRow; // under the name panel
};

} // namespace vorda
