#include "windows/LargeClockWindow.h"

#include "windows/GradientPanel.h"

LargeClockWindow::LargeClockWindow()
    : ClockWindow(QSize(172, 69)) {
    setObjectName(QStringLiteral("VordaSkin1"));
    TakesFocus = true;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 173, 70);
    QWidget* p = Panel1;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    Image1 = AddPicture(p, {0, 23, 172, 34}, "skin-large.png");
    Label3 = AddLabel(p, "Label3", {146, 27, 25, 15}, 12, true, Qt::black, right, QStringLiteral("GMT"));
    DST = AddLabel(p, "DST", {2, 27, 23, 15}, 12, true, Qt::black, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("DST"));
    DST->hide();
    Label2 = AddLabel(p, "Label2", {27, 26, 119, 32}, 27, true, Silver, Qt::AlignHCenter, QStringLiteral("11:57 pm"));
    Label1 =
        AddLabel(p, "Label1", {26, 24, 119, 32}, 27, true, Qt::black, Qt::AlignHCenter, QStringLiteral("11:57 pm"));
    Panel4 = AddPanel(p, "Panel4", {0, 56, 172, 13}, 12, false, false, Qt::black, QStringLiteral("No Alarm Set"));
    Panel2 =
        AddPanel(p, "Panel2", {0, 0, 172, 22}, 12, false, false, Qt::white, QStringLiteral("Saturday, December 23rd"));
    OnClick(Label1, [this] { CycleFormat(); });
    OnDoubleClick(Panel4, [this] { Alarm1Click(); });
    Wire(Panel2, true, false, false);
    TimeLabel = Label1;
    TimeShadow = Label2;
    OffsetLabel = Label3;
    DstLabel = DST;
    LongDatePanel = Panel2;
    AlarmPanel = Panel4;

    AddNamePanel();
    resize(width(), height() + MainPanel->height() + 1);
    Panel1->move(Panel1->x(), Panel1->y() + MainPanel->height() + 1);
    BuildColourMenu(Submenu("Colors1"));
}

void LargeClockWindow::ShiftContent(int dy) {
    resize(width(), height() + dy);
    Panel1->move(Panel1->x(), Panel1->y() + dy);
    MainPanel->move(MainPanel->x(), MainPanel->y() + dy);
    // The notes sit under the content and move with it.
    ShiftNotes(dy);
}

bool LargeClockWindow::ShowLabel() {
    LabelStrip = new GradientPanel(this, 20, QStringLiteral("Arial"), false, false);
    LabelStrip->setObjectName(QStringLiteral("LabelStrip"));
    LabelStrip->SetColours(0xFFFFFF, 0xFFFFFF);
    LabelStrip->SetTextColour(0x000000);
    LabelStrip->SetText(LabelText);
    Wire(LabelStrip, true, false, true);
    ShiftContent(LabelStrip->height() + 1);
    LabelStrip->show();
    return true;
}

void LargeClockWindow::HideLabel() {
    if (!LabelStrip)
        return;
    ShiftContent(-(LabelStrip->height() + 1));
    LabelStrip->hide();
    LabelStrip->deleteLater(); // may be inside its own double-click
    LabelStrip = nullptr;
}
