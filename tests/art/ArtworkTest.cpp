/*
 * Loads the program's pictures through Qt's image readers and compares them with fixed
 * expectations, so that a lost, resized or recoloured file is noticed. The tests share Load and no
 * other state, and each calls TestApp() before it touches a picture. The first compares sizes, the
 * second counts ink and ground pixels in the two logos, and the third samples the map at known
 * places.
 */
#include "support/QtTestApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace vorda {

namespace {

// A file that cannot be read gives a null image rather than an error. Its size is 0 x 0, so a size
// check fails on it too.
QImage Load(const std::string& name) {
    return QImage(QString::fromStdString(std::string(VORDA_SOURCE_DIR "/data/") + name));
}

TEST(Artwork, EveryPictureLoadsAtItsSize) {
    TestApp();
    const struct {
        std::string File;
        int Width, Height;
    } pictures[] = {
        {"worldmap.png", 276, 138},          {"marker.png", 7, 7},
        {"skin-small.png", 87, 44},          {"skin-medium.png", 172, 44},
        {"skin-large.png", 172, 90},         {"skin-xlarge.png", 346, 182},
        {"skin-xxlarge.png", 694, 362},      {"logo172b.bmp", 172, 63},
        {"logo172w.bmp", 172, 63},           {"about.png", 400, 455},
        {"icons/vorda.svg", 256, 256},       {"icons/vorda-tray.svg", 22, 22},
        {"icons/vorda-16.png", 16, 16},      {"icons/vorda-22.png", 22, 22},
        {"icons/vorda-24.png", 24, 24},      {"icons/vorda-32.png", 32, 32},
        {"icons/vorda-48.png", 48, 48},      {"icons/vorda-64.png", 64, 64},
        {"icons/vorda-128.png", 128, 128},   {"icons/vorda-256.png", 256, 256},
        {"icons/vorda-tray-16.png", 16, 16}, {"icons/vorda-tray-22.png", 22, 22},
        {"icons/vorda-tray-24.png", 24, 24}, {"icons/vorda-tray-32.png", 32, 32},
        {"icons/vorda-tray-48.png", 48, 48},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.File);
        const QImage image = Load(p.File);
        // A null image ends the whole test here, so pictures later in the table are not tried
        // until this one loads.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(p.Width, p.Height));
    }
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Load("scheme-" + std::to_string(i) + ".png").size(), QSize(16, 16));
    }
}

// The logo item paints pure black pixels in its background colour: the black
// logo's ground must be pure black, and the white logo must have none, or its
// ink would vanish on the white ground.
TEST(Artwork, LogosKeepPureBlackForTheGroundOnly) {
    TestApp();
    // RGB32 gives one pixel layout whatever the file holds. Its top byte is 0xFF, so the tests for
    // pure black mask with 0xFFFFFF.
    const QImage black = Load("logo172b.bmp").convertToFormat(QImage::Format_RGB32);
    const QImage white = Load("logo172w.bmp").convertToFormat(QImage::Format_RGB32);
    int inkOnBlack = 0, pureBlackOnWhite = 0, inkOnWhite = 0;
    for (int y = 0; y < 63; ++y) {
        for (int x = 0; x < 172; ++x) {
            inkOnBlack += qGray(black.pixel(x, y)) > 128;
            pureBlackOnWhite += (white.pixel(x, y) & 0xFFFFFF) == 0;
            inkOnWhite += qGray(white.pixel(x, y)) < 128;
        }
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(171, 0), QPoint(0, 62), QPoint(171, 62)})
        EXPECT_EQ(black.pixel(corner) & 0xFFFFFF, 0u);
    // Of the 172 * 63 = 10836 pixels more than 500 must be ink, so that a blank logo cannot pass.
    EXPECT_GT(inkOnBlack, 500);
    EXPECT_GT(inkOnWhite, 500);
    EXPECT_EQ(pureBlackOnWhite, 0);
}

// Equirectangular: x = (longitude + 180) / 360 * 276, y = (90 - latitude) / 180 * 138.
// Land is drawn in warm tones, the sea in blue.
TEST(Artwork, MapPutsLandAndSeaWhereTheyAre) {
    TestApp();
    const QImage map = Load("worldmap.png");
    const struct {
        const char* Place;
        double Lon, Lat;
        bool Sea;
    } places[] = {
        {"Sahara", 10, 23, false},          {"central Asia", 80, 50, false},
        {"Brazil", -50, -10, false},        {"central Australia", 134, -25, false},
        {"North America", -100, 45, false}, {"Antarctica", 0, -85, false},
        {"mid Atlantic", -35, 10, true},    {"Indian Ocean", 80, -20, true},
        {"south Pacific", -130, -30, true},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.Place);
        // Sahara: (10 + 180) / 360 * 276 = 145.7 gives x 145, and (90 - 23) / 180 * 138 = 51.4
        // gives y 51. Longitude 180 or latitude -90 would fall just outside the picture.
        const QRgb c =
            map.pixel(static_cast<int>((p.Lon + 180) / 360 * 276), static_cast<int>((90 - p.Lat) / 180 * 138));
        // A pixel with equal blue and red counts as land.
        EXPECT_EQ(qBlue(c) > qRed(c), p.Sea);
    }
}

} // namespace

} // namespace vorda
