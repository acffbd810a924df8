/*
 * Lays out the 172-pixel-wide clock once, at construction: the picture, the texts over it and the
 * city row above. The handlers for clicks and dragging are attached after the labels they need.
 */
#include "windows/MediumClockWindow.h"

#include "windows/GradientPanel.h"

namespace vorda {

MediumClockWindow::MediumClockWindow(Prefs& settings)
    : ClockWindow(settings, QSize(172, 44)) {
    setObjectName(QStringLiteral("MediumClockWindow"));
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Background = AddPicture(this, {0, 21, 172, 26}, "skin-medium.png");
    // The two boxes of a shadowed text lie one pixel apart, here with tops at 27 and 26, so they
    // have to be moved together.
    TimeLabel = AddShadowedText(this, "TimeLabel", {107, 27, 63, 16}, {107, 26, 63, 16}, 13, centred, Background,
                                QStringLiteral("11:57 pm"), QStringLiteral("11:57 pm"));
    ShortDateLabel = AddShadowedText(this, "ShortDateLabel", {1, 27, 81, 16}, {1, 26, 81, 16}, 13, centred, Background,
                                     QStringLiteral("Dec 31"), QStringLiteral("Dec 31"));
    OffsetLabel = AddLabel(this, "OffsetLabel", {86, 21, 19, 13}, 9, true, Qt::black, right, QStringLiteral("GMT"));
    DstLabel = AddLabel(this, "DstLabel", {87, 31, 17, 10}, 9, true, Qt::black, right, tr("DST"));
    DstLabel->hide();
    CityRow = AddPanel(this, "CityRow", {0, 0, 172, 20}, 12, false, false, Qt::black, QString());
    OnDoubleClick(Background, [this] { ShowAbout(); });
    Wire(ShortDateLabel, true, false, false);
    OnClick(TimeLabel, [this] { CycleFormat(); });
    Wire(CityRow, true, true, false);
    // Both pointers name the same label; no second row is made.
    CityStrip = CityRow;

    // Comes after CityRow because Qt stacks later siblings on top, and the row belongs under the
    // name panel.
    AddNamePanel();
    OfferColours("ClockColour");
}

} // namespace vorda
