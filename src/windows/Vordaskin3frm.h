#pragma once
// The Small clock: city on the name panel, weekday and time over the picture.

#include "windows/ClockSkin.h"

class TVordaSkin3 final : public TClockSkin {
    Q_OBJECT
public:
    TVordaSkin3();
    QLabel* Image1;
    QLabel* Label1; // time
    QLabel* Label2; // time shadow
    QLabel* Label3; // weekday shadow
    QLabel* Label4; // weekday
};
