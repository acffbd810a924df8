#pragma once
// The Large clock: city on the name panel, long date, time, offset,
// daylight-saving mark, alarm status, and the window label strip on top.

#include "windows/ClockWindow.h"

class LargeClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    LargeClockWindow();
    bool ShowLabel() override;
    void HideLabel() override;

    QWidget* Panel1; // container of everything below the name panel
    QLabel* Image1;
    QLabel* Label1; // time
    QLabel* Label2; // time shadow
    QLabel* Label3; // offset
    QLabel* DST;
    QLabel* Panel2; // long date
    QLabel* Panel4; // alarm status

private:
    void ShiftContent(int dy);
};
