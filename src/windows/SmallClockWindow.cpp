#include "windows/SmallClockWindow.h"

#include "windows/GradientPanel.h"

SmallClockWindow::SmallClockWindow()
    : ClockWindow(QSize(87, 44)) {
    setObjectName(QStringLiteral("SmallClockWindow"));
    Background = AddPicture(this, {0, 21, 87, 24}, "skin-small.png");
    TimeShadow =
        AddLabel(this, "TimeShadow", {31, 26, 56, 16}, 13, true, Silver, Qt::AlignHCenter, QStringLiteral("Label2"));
    TimeLabel =
        AddLabel(this, "TimeLabel", {30, 26, 56, 16}, 13, true, Qt::black, Qt::AlignHCenter, QStringLiteral("Label1"));
    WeekdayShadow =
        AddLabel(this, "WeekdayShadow", {2, 28, 28, 14}, 11, true, Silver, Qt::AlignHCenter, QStringLiteral("Fri"));
    WeekdayLabel =
        AddLabel(this, "WeekdayLabel", {1, 27, 28, 14}, 11, true, Qt::black, Qt::AlignHCenter, QStringLiteral("Fri"));
    OnClick(TimeLabel, [this] { CycleFormat(); });
    Wire(WeekdayLabel, true, false, false);

    AddNamePanel();
    resize(Background->width(), height());
    NamePanel->resize(width(), NamePanel->height());
    OfferColours("ClockColour");
}
