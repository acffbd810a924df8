#pragma once
// The Small clock: city on the name panel, weekday and time over the picture.

#include "windows/ClockWindow.h"

class SmallClockWindow final : public ClockWindow {
    Q_OBJECT
public:
    SmallClockWindow();
    QLabel* Image1;
    QLabel* Label1; // time
    QLabel* Label2; // time shadow
    QLabel* Label3; // weekday shadow
    QLabel* Label4; // weekday
};
