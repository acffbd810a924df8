#include "windows/MediumClockWindow.h"

#include "windows/GradientPanel.h"

MediumClockWindow::MediumClockWindow()
    : ClockWindow(QSize(172, 44)) {
    setObjectName(QStringLiteral("VordaSkin2"));
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Image1 = AddPicture(this, {0, 21, 172, 26}, "skin-medium.png");
    Label6 = AddLabel(this, "Label6", {107, 27, 63, 16}, 13, true, Silver, centred, QStringLiteral("11:57 pm"));
    Label5 = AddLabel(this, "Label5", {1, 27, 81, 16}, 13, true, Silver, centred, QStringLiteral("Label1"));
    Label1 = AddLabel(this, "Label1", {1, 26, 81, 16}, 13, true, Qt::black, centred, QStringLiteral("Label1"));
    Label2 = AddLabel(this, "Label2", {107, 26, 63, 16}, 13, true, Qt::black, centred, QStringLiteral("11:57 pm"));
    Label3 = AddLabel(this, "Label3", {86, 21, 19, 13}, 9, true, Qt::black, right, QStringLiteral("GMT"));
    Label4 = AddLabel(this, "Label4", {87, 31, 17, 10}, 9, true, Qt::black, right, QStringLiteral("DST"));
    Label4->hide();
    Panel1 = AddPanel(this, "Panel1", {0, 0, 172, 20}, 12, false, false, Qt::black, QString());
    OnDoubleClick(Image1, [this] { About1Click(); });
    Wire(Label1, true, false, false);
    OnClick(Label2, [this] { CycleFormat(); });
    Wire(Panel1, true, true, false);
    TimeLabel = Label2;
    TimeShadow = Label6;
    ShortDateLabel = Label1;
    ShortDateShadow = Label5;
    OffsetLabel = Label3;
    DstLabel = Label4;
    CityStrip = Panel1;

    AddNamePanel();
    BuildColourMenu(Submenu("Colors1"));
}
