#include "windows/SmallClockWindow.h"

#include "windows/GradientPanel.h"

SmallClockWindow::SmallClockWindow()
    : ClockWindow(QSize(87, 44)) {
    setObjectName(QStringLiteral("VordaSkin3"));
    Image1 = AddPicture(this, {0, 21, 87, 24}, "skin-small.png");
    Label2 = AddLabel(this, "Label2", {31, 26, 56, 16}, 13, true, Silver, Qt::AlignHCenter, QStringLiteral("Label2"));
    Label1 =
        AddLabel(this, "Label1", {30, 26, 56, 16}, 13, true, Qt::black, Qt::AlignHCenter, QStringLiteral("Label1"));
    Label3 = AddLabel(this, "Label3", {2, 28, 28, 14}, 11, true, Silver, Qt::AlignHCenter, QStringLiteral("Fri"));
    Label4 = AddLabel(this, "Label4", {1, 27, 28, 14}, 11, true, Qt::black, Qt::AlignHCenter, QStringLiteral("Fri"));
    OnClick(Label1, [this] { CycleFormat(); });
    Wire(Label4, true, false, false);
    TimeLabel = Label1;
    TimeShadow = Label2;
    WeekdayLabel = Label4;
    WeekdayShadow = Label3;

    AddNamePanel();
    resize(Image1->width(), height());
    MainPanel->resize(width(), MainPanel->height());
    BuildColourMenu(Submenu("Colors1"));
}
