/*
 * Keeps a caption and colours, and paints them as a gradient with centred text. The setters return
 * early when nothing changes; otherwise they store the value and ask for a repaint, so several
 * changes in a row can be painted together by one paintEvent.
 */
#include "windows/GradientPanel.h"

#include "windows/QtConvert.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorda {

GradientPanel::GradientPanel(QWidget* parent, int height, const QString& face, bool italic, bool bold)
    : QWidget(parent) {
    QFont f(face);
    f.setPixelSize(16);
    f.setBold(bold);
    f.setItalic(italic);
    setFont(f);
    // Without a parent the width starts at 0.
    setGeometry(0, 0, parent ? parent->width() : 0, height);
}

void GradientPanel::SetText(const std::string& text) {
    if (text == TextValue)
        return;
    TextValue = text;
    Caption = QString::fromStdString(text);
    update();
}

void GradientPanel::SetTextAsTyped(bool asTyped) {
    if (asTyped == AsTyped)
        return;
    AsTyped = asTyped;
    update();
}

void GradientPanel::SetColours(std::uint32_t start, std::uint32_t end) {
    if (start == Start && end == End)
        return;
    Start = start;
    End = end;
    update();
}

void GradientPanel::SetTextColour(std::uint32_t colour) {
    if (colour == TextRgb)
        return;
    TextRgb = colour;
    update();
}

// Blends red, green and blue separately and drops fractions. From 0x000000 to 0xFF0000 at column 2
// of 4, red is 255 * 0.5 = 127, giving 0x7F0000. Column 0 has the start colour, while the last
// column stops short of the end colour. Width must not be 0.
std::uint32_t GradientPanel::ColumnColour(std::uint32_t start, std::uint32_t end, int column, int width) {
    const float x = static_cast<float>(column) / static_cast<float>(width);
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const int s = static_cast<int>((start >> shift) & 0xFF);
        const int e = static_cast<int>((end >> shift) & 0xFF);
        const int channel = static_cast<int>(static_cast<float>(s) + static_cast<float>(e - s) * x);
        result |= static_cast<std::uint32_t>(channel & 0xFF) << shift;
    }
    return result;
}

void GradientPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    // One colour needs a single fill instead of a line per column.
    if (Start == End) {
        p.fillRect(rect(), ColourFromRgb(Start));
    } else {
        for (int c = 0; c < w; ++c) {
            p.setPen(ColourFromRgb(ColumnColour(Start, End, c, w)));
            p.drawLine(c, 0, c, h - 1);
        }
    }
    if (Caption.isEmpty())
        return;
    const QFontMetrics fm(font());
    // The same flags must measure and draw: "A&&B" is measured as "A&B" unless AsTyped, and a
    // mismatch would put the text off centre.
    const int flags = Qt::TextSingleLine | (AsTyped ? 0 : Qt::TextShowMnemonic);
    const QSize size = fm.size(flags, Caption);
    // A caption wider than the panel gets a negative left and is cut at both ends: 100 / 2 - 140 /
    // 2 = -20.
    const int left = w / 2 - size.width() / 2;
    const int top = h / 2 - size.height() / 2 - 1;
    p.setPen(ColourFromRgb(TextRgb));
    p.drawText(QRect(left, top, size.width(), size.height()), flags, Caption);
}

// A double click on a panel goes no further than the panel.
void GradientPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace vorda
