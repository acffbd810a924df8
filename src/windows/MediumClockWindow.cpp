#include "windows/MediumClockWindow.h"

#include "windows/GradientPanel.h"

MediumClockWindow::MediumClockWindow()
    : ClockWindow(QSize(172, 44)) {
    setObjectName(QStringLiteral("MediumClockWindow"));
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Background = AddPicture(this, {0, 21, 172, 26}, "skin-medium.png");
    TimeShadow = AddLabel(this, "TimeShadow", {107, 27, 63, 16}, 13, true, Silver, centred, QStringLiteral("11:57 pm"));
    ShortDateShadow =
        AddLabel(this, "ShortDateShadow", {1, 27, 81, 16}, 13, true, Silver, centred, QStringLiteral("Label1"));
    ShortDateLabel =
        AddLabel(this, "ShortDateLabel", {1, 26, 81, 16}, 13, true, Qt::black, centred, QStringLiteral("Label1"));
    TimeLabel =
        AddLabel(this, "TimeLabel", {107, 26, 63, 16}, 13, true, Qt::black, centred, QStringLiteral("11:57 pm"));
    OffsetLabel = AddLabel(this, "OffsetLabel", {86, 21, 19, 13}, 9, true, Qt::black, right, QStringLiteral("GMT"));
    DstLabel = AddLabel(this, "DstLabel", {87, 31, 17, 10}, 9, true, Qt::black, right, QStringLiteral("DST"));
    DstLabel->hide();
    CityRow = AddPanel(this, "CityRow", {0, 0, 172, 20}, 12, false, false, Qt::black, QString());
    OnDoubleClick(Background, [this] { ShowAbout(); });
    Wire(ShortDateLabel, true, false, false);
    OnClick(TimeLabel, [this] { CycleFormat(); });
    Wire(CityRow, true, true, false);
    CityStrip = CityRow;

    AddNamePanel();
    OfferColours("ClockColour");
}
