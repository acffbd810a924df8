/*
 * Builds the large clock from labels and panels at fixed places inside one content panel, with the
 * name panel above it. The label strip exists only while a window label is shown. Showing it makes
 * the window higher and moves the name panel, content and notes down by the same amount; hiding it
 * reverses this. Both directions go through one shift, so the parts keep their distances.
 */
#include "windows/LargeClockWindow.h"

#include "windows/GradientPanel.h"

namespace vorda {

LargeClockWindow::LargeClockWindow(Prefs& settings)
    : ClockWindow(settings, QSize(172, 69)) {
    setObjectName(QStringLiteral("LargeClockWindow"));
    TakesFocus = true;
    ContentPanel = new QWidget(this);
    ContentPanel->setObjectName(QStringLiteral("ContentPanel"));
    ContentPanel->setGeometry(0, 0, 173, 70);
    QWidget* p = ContentPanel;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    Background = AddPicture(p, {0, 23, 172, 34}, "skin-large.png");
    OffsetLabel = AddLabel(p, "OffsetLabel", {146, 27, 25, 15}, 12, true, Qt::black, right, QStringLiteral("GMT"));
    DstLabel = AddLabel(p, "DstLabel", {2, 27, 23, 15}, 12, true, Qt::black, Qt::AlignLeft | Qt::AlignTop, tr("DST"));
    DstLabel->hide();
    TimeLabel = AddShadowedText(p, "TimeLabel", {27, 26, 119, 32}, {26, 24, 119, 32}, 27, Qt::AlignHCenter, Background,
                                QStringLiteral("11:57 pm"), QStringLiteral("11:57 pm"));
    AlarmPanel =
        AddPanel(p, "AlarmPanel", {0, 56, 172, 13}, 12, false, false, Qt::black, QStringLiteral("No Alarm Set"));
    LongDatePanel = AddPanel(p, "LongDatePanel", {0, 0, 172, 22}, 12, false, false, Qt::white,
                             QStringLiteral("Saturday, December 23rd"));
    OnClick(TimeLabel, [this] { CycleFormat(); });
    OnDoubleClick(AlarmPanel, [this] { OpenAlarmDialog(); });
    Wire(LongDatePanel, true, false, false);

    AddNamePanel();
    // The content was laid out from the top edge, so room for the name panel is made afterwards. A
    // panel 20 pixels high makes the window 21 higher and puts the content at y 21.
    resize(width(), height() + NamePanel->height() + 1);
    ContentPanel->move(ContentPanel->x(), ContentPanel->y() + NamePanel->height() + 1);
    OfferColours("ClockColour");
}

// A negative dy shrinks the window and moves everything up. The label strip itself is not moved,
// as it stays at the top.
void LargeClockWindow::ShiftContent(int dy) {
    resize(width(), height() + dy);
    ContentPanel->move(ContentPanel->x(), ContentPanel->y() + dy);
    NamePanel->move(NamePanel->x(), NamePanel->y() + dy);
    // The notes sit under the content and move with it.
    ShiftNotes(dy);
}

// Creates a new strip on each call, so a strip already shown must be removed with HideLabel first.
bool LargeClockWindow::ShowLabel() {
    LabelStrip = new GradientPanel(this, 20, QStringLiteral("Arial"), false, false);
    LabelStrip->setObjectName(QStringLiteral("LabelStrip"));
    LabelStrip->SetColours(0xFFFFFF, 0xFFFFFF);
    LabelStrip->SetTextColour(0x000000);
    LabelStrip->SetTextAsTyped(true);
    LabelStrip->SetText(LabelText);
    // The strip drags the window, and a double-click on it edits the label.
    Wire(LabelStrip, true, false, true);
    ShiftContent(LabelStrip->height() + 1);
    LabelStrip->show();
    return true;
}

void LargeClockWindow::HideLabel() {
    if (!LabelStrip)
        return;
    // Takes back the shift made by ShowLabel, so the strip's height must be read before the
    // pointer is cleared.
    ShiftContent(-(LabelStrip->height() + 1));
    LabelStrip->hide();
    LabelStrip->deleteLater(); // may be inside its own double-click
    // With the pointer cleared, a second call returns early and does not shift the content again.
    LabelStrip = nullptr;
}

} // namespace vorda
