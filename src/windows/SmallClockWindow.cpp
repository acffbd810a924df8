/*
 * Lays out the 87-pixel-wide clock at construction, with the weekday and the time over the
 * picture. A click on the time changes its format.
 */
#include "windows/SmallClockWindow.h"

#include "windows/GradientPanel.h"

namespace vorda {

SmallClockWindow::SmallClockWindow(Prefs& settings)
    : ClockWindow(settings, QSize(87, 44)) {
    setObjectName(QStringLiteral("SmallClockWindow"));
    Background = AddPicture(this, {0, 21, 87, 24}, "skin-small.png");
    TimeLabel = AddShadowedText(this, "TimeLabel", {31, 26, 56, 16}, {30, 26, 56, 16}, 13, Qt::AlignHCenter, Background,
                                QStringLiteral("12:00"), QStringLiteral("12:00"));
    WeekdayLabel = AddShadowedText(this, "WeekdayLabel", {2, 28, 28, 14}, {1, 27, 28, 14}, 11, Qt::AlignHCenter,
                                   Background, QStringLiteral("Fri"), QStringLiteral("Fri"));
    OnClick(TimeLabel, [this] { CycleFormat(); });
    Wire(WeekdayLabel, true, false, false);

    AddNamePanel();
    // The order matters: the window takes the picture's width, then the name panel takes the
    // window's. NamePanel is used here, so AddNamePanel has to come first.
    resize(Background->width(), height());
    NamePanel->resize(width(), NamePanel->height());
    OfferColours("ClockColour");
}

} // namespace vorda
