#pragma once
// Conversions between the program's own records (fonts, 0x00BBGGRR and
// 0xRRGGBB colours) and their Qt counterparts.

#include "base/FontDef.h"

#include <QColor>
#include <QFont>

#include <cstdint>

namespace vorda {

// 0xRRGGBB as used by the colour schemes and the gradient panel.
QColor ColourFromRgb(std::uint32_t rgb);
// 0x00BBGGRR; system colours (top byte 0x80) fall back to the given colour.
QColor ColourFromPlatform(std::int32_t colour, const QColor& systemFallback = Qt::black);
std::int32_t PlatformFromColour(const QColor& colour);

QFont QFontFromDef(const FontDef& def);
// The colour is not part of a QFont; it is passed separately.
FontDef FontDefFromQFont(const QFont& font, std::int32_t colour);

} // namespace vorda
