/*
 * Translates colours and fonts between the program's records and Qt, without keeping any state.
 */
#include "windows/QtConvert.h"

namespace vorda {

QColor ColourFromRgb(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QColor ColourFromPlatform(std::int32_t colour, const QColor& systemFallback) {
    const auto value = static_cast<std::uint32_t>(colour);
    // A set top byte means no plain colour. Otherwise red is the lowest byte: 0x00FF8000 gives red
    // 0, green 0x80, blue 0xFF.
    if ((value & 0xFF000000u) != 0)
        return systemFallback;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t PlatformFromColour(const QColor& colour) {
    return static_cast<std::int32_t>((colour.blue() << 16) | (colour.green() << 8) | colour.red());
}

QFont QFontFromDef(const FontDef& def) {
    QFont font(QString::fromStdString(def.Name));
    // Qt wants a positive point size; with zero or less the font keeps its default size.
    if (def.Size > 0)
        font.setPointSize(def.Size);
    font.setBold(def.Bold);
    font.setItalic(def.Italic);
    font.setUnderline(def.Underline);
    font.setStrikeOut(def.StrikeOut);
    return font;
}

FontDef FontDefFromQFont(const QFont& font, std::int32_t colour) {
    FontDef def;
    def.Name = font.family().toStdString();
    // A font sized in pixels reports -1 for both sizes, which ends as 0 here, and QFontFromDef
    // reads 0 as the default size.
    def.Size = font.pointSize() > 0 ? font.pointSize() : static_cast<int>(font.pointSizeF() + 0.5);
    def.Color = colour;
    def.Bold = font.bold();
    def.Italic = font.italic();
    def.Underline = font.underline();
    def.StrikeOut = font.strikeOut();
    return def;
}

} // namespace vorda
