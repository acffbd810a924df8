#include "platform/Pictures.h"

#include <QFileInfo>
#include <QImageReader>

#include <png.h>

namespace vorda {

namespace {

// Read with libpng itself: the toolkit's reader, even told the format, first scans its image
// plugins for one that claims PNG, which costs the first window a millisecond.
QImage ReadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return {};
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // In memory as the toolkit's 32-bit pixels: 0xAARRGGBB words, not premultiplied.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png.format = PNG_FORMAT_BGRA;
#else
    png.format = PNG_FORMAT_ARGB;
#endif
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
                 alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return {};
    }
    if (!png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr))
        return {};
    return image;
}

} // namespace

QImage ReadPicture(const std::string& path) {
    if (path.empty())
        return {};
    const QString file = QString::fromStdString(path);
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    if (format == "png")
        return ReadPng(path);
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap ReadPixmap(const std::string& path) {
    return QPixmap::fromImage(ReadPicture(path));
}

} // namespace vorda
