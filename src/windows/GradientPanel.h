#pragma once
// An owner-painted panel: a horizontal gradient between two colours with a
// caption drawn centred. Used for the name panels and the label strip.

#include <QWidget>

#include <cstdint>
#include <string>

namespace vorda {

class GradientPanel final : public QWidget {
    Q_OBJECT
public:
    // Width follows the parent at creation; the font is 16 pixels high.
    GradientPanel(QWidget* parent, int height, const QString& face, bool italic, bool bold);

    // All colours are 0xRRGGBB.
    void SetText(const std::string& text);
    // Captions (city names) take "&&" for one "&"; a panel of free text (the
    // window label) shows its text as typed.
    void SetTextAsTyped(bool asTyped);
    void SetColours(std::uint32_t start, std::uint32_t end);
    void SetTextColour(std::uint32_t colour);

    const std::string& Text() const { return TextValue; }
    std::uint32_t StartColour() const { return Start; }
    std::uint32_t EndColour() const { return End; }
    std::uint32_t TextColour() const { return TextRgb; }

    // Colour of pixel column c of a gradient width columns wide.
    static std::uint32_t ColumnColour(std::uint32_t start, std::uint32_t end, int column, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::string TextValue;
    QString Caption; // TextValue as shown: "&&" stands for one "&" unless AsTyped
    bool AsTyped = false;
    std::uint32_t Start = 0xFFFFFF;
    std::uint32_t End = 0xFFFFFF;
    std::uint32_t TextRgb = 0x000000;
};

} // namespace vorda
