#pragma once
// The Large clock: city on the name panel, long date, time, offset,
// daylight-saving mark, alarm status, and the window label strip on top.

#include "windows/ClockWindow.h"

namespace vorda {

class LargeClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    explicit LargeClockWindow(Prefs& settings);
    bool ShowLabel() override;
    void HideLabel() override;

    QWidget* ContentPanel; // container of everything below the name panel
    QLabel* Background;

private:
    void ShiftContent(int dy);
};

} // namespace vorda
