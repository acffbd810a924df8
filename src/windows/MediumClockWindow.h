#pragma once
// The Medium clock: city on the name panel, short date, time, offset and the
// daylight-saving mark; "Show City" hides the city row.

#include "windows/ClockWindow.h"

class MediumClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    MediumClockWindow();
    QLabel* Image1;
    QLabel* Label1; // short date
    QLabel* Label2; // time
    QLabel* Label3; // offset
    QLabel* Label4; // "DST"
    QLabel* Label5; // date shadow
    QLabel* Label6; // time shadow
    QLabel* Panel1; // city row under the name panel
};
