#pragma once
// The program's own pictures (PNG and BMP files of its data folder), read by the decoder
// their name says: PNG files with libpng, BMP files with the toolkit's own decoder. Reading a
// file without naming its format makes the toolkit load every image plugin it has (SVG, JPEG,
// GIF and their libraries) to ask each whether it knows the file: time at start-up, and memory
// for the rest of the session.

#include <QImage>
#include <QPixmap>

#include <string>

namespace vorda {

// Null when the file is missing, is not of the format its name says, or is damaged.
QImage ReadPicture(const std::string& path);
QPixmap ReadPixmap(const std::string& path);

} // namespace vorda
