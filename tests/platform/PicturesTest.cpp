// A process of its own: it checks which image plugins the process has loaded.
#include "platform/Pictures.h"
#include "support/QtTestApp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace vorda {

namespace {

// Linux lists each file mapped into the process in /proc/self/maps, and Qt keeps its image plugins
// in a folder named imageformats, so a loaded plugin shows up by its path.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

const std::string Data = VORDA_SOURCE_DIR "/data/";

TEST(Pictures, ReadsThePngsAndBmpsAsTheToolkitDoesWithoutLoadingImagePlugins) {
    TestApp();
    const char* const files[] = {"skin-large.png", "scheme-3.png", "icons/vorda-16.png", "logo172b.bmp"};
    QImage read[std::size(files)];
    for (std::size_t i = 0; i < std::size(files); ++i) {
        read[i] = ReadPicture(Data + files[i]);
        EXPECT_FALSE(read[i].isNull()) << files[i];
    }
    EXPECT_FALSE(ReadPixmap(Data + "marker.png").isNull());
    // Has to come before the comparison below: QImage's own loader may bring plugins in, and they
    // would then show in the map.
    ASSERT_FALSE(ImagePluginLoaded());

    // The toolkit's own loader, which asks the plugins first, reads the same pixels.
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const QImage expected(QString::fromStdString(Data + files[i]));
        // The two readers may choose different pixel formats for the same picture, so both are
        // brought to ARGB32 before comparing.
        EXPECT_EQ(read[i].convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32))
            << files[i];
    }
}

TEST(Pictures, MissingMisnamedAndDamagedFilesGiveNullPictures) {
    TestApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString() + "/";
    QFile::copy(QString::fromStdString(Data + "skin-large.png"), QString::fromStdString(base + "png-named.bmp"));
    QFile damaged(QString::fromStdString(base + "damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    QFile original(QString::fromStdString(Data + "skin-large.png"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Forty
    // bytes therefore keep a whole header but stop inside the next chunk, before any pixel data.
    damaged.write(original.read(40));
    // Closing flushes the bytes to disk before the readers open the file by its path.
    damaged.close();
    for (const std::string& path : {std::string(), base + "absent.png", base + "png-named.bmp", base + "damaged.png"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ReadPicture(path).isNull());
        EXPECT_TRUE(ReadPixmap(path).isNull());
    }
}

} // namespace

} // namespace vorda
