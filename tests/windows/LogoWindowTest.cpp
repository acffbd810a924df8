/*
 * Drives the logo window through its height and logo setters, then judges the result by the pixels
 * of its label's pixmap and by the check marks in its menu. The logo and the height are set in
 * both orders, since either call has to leave a complete picture. Settings is shared by the window
 * and the factory, and a change to the logo shows up there as Changed.
 */
#include "windows/LogoWindow.h"

#include "model/Prefs.h"
#include "windows/ItemWindowMaker.h"
#include "windows/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace vorda {

namespace {

class LogoWindowTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are built; Logo is a widget, and Qt needs its application
    // object before the first widget.
    static void SetUpTestSuite() { TestApp(); }

    // Cropped to the window's own size, so the image's last row and column stand for the window's
    // right and bottom edges.
    QImage Canvas() const { return Logo.LogoImage->pixmap().toImage().copy(0, 0, Logo.width(), Logo.height()); }
    // The mask drops the alpha byte, so colours compare as plain RGB.
    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    // Whether anything other than the ground colour is drawn inside the frame.
    static bool HasMark(const QImage& image, QRgb ground) {
        // The outermost ring of pixels is skipped, because the frame drawn there would otherwise
        // count as a mark.
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                if (At(image, x, y) != ground)
                    return true;
        return false;
    }

    // Must stay ahead of Maker and Logo: members are built in declaration order, and both take
    // Settings in their constructors.
    Prefs Settings;
    ItemWindowMaker Maker{Settings};
    LogoWindow Logo{Settings};
};

TEST_F(LogoWindowTest, Construction_DesignedSizeBlackAndOnlyAboutHelpDelete) {
    EXPECT_EQ(Logo.size(), QSize(174, 112));
    EXPECT_EQ(Logo.DefaultMenu, Logo.LogoMenu);
    EXPECT_EQ(Captions(Logo.LogoMenu), QStringList({"About", "Help", "-", "-", "Delete"}));
    EXPECT_EQ(At(Canvas(), 80, 50), 0x000000u);
    EXPECT_EQ(Logo.GetLogo(), "");
}

TEST_F(LogoWindowTest, MediumWhite_FillsTheWindowWithFrame) {
    Logo.SetLogoHeight(63);
    Logo.SetLogo("White");
    EXPECT_EQ(Logo.size(), QSize(174, 63));
    EXPECT_EQ(Logo.GetLogoHeight(), 63);
    EXPECT_EQ(Logo.GetLogo(), "White");
    EXPECT_TRUE(Logo.Action("LogoMedium")->isChecked());
    EXPECT_FALSE(Logo.Action("LogoLarge")->isChecked());
    EXPECT_TRUE(Logo.Action("LogoWhite")->isChecked());
    EXPECT_TRUE(Settings.Changed);
    const QImage image = Canvas();
    // The window is 174 x 63, so (173, 62) is its last pixel; the other points test the top, left
    // and right edges.
    for (const QPoint& edge : {QPoint(0, 0), QPoint(173, 62), QPoint(80, 0), QPoint(0, 30), QPoint(173, 30)})
        EXPECT_EQ(At(image, edge.x(), edge.y()), 0x000000u) << edge.x() << "," << edge.y();
    EXPECT_TRUE(HasMark(image, 0xFFFFFF));
}

TEST_F(LogoWindowTest, UnknownName_DrawsNothingChecksNothingAndIsKept) {
    // Names match by exact case: "black" does not select LogoBlack, but GetLogo still returns it
    // as given.
    Logo.SetLogo("black");
    EXPECT_EQ(Logo.GetLogo(), "black");
    EXPECT_FALSE(Logo.Action("LogoBlack")->isChecked());
    EXPECT_FALSE(Logo.Action("LogoWhite")->isChecked());
    EXPECT_FALSE(HasMark(Canvas(), 0x000000));
}

TEST_F(LogoWindowTest, HeightAfterLogo_RedrawsCentredAndOddHeightsCheckNoSize) {
    Logo.SetLogo("White");
    Logo.SetLogoHeight(100);
    EXPECT_EQ(Logo.height(), 100);
    EXPECT_FALSE(Logo.Action("LogoMedium")->isChecked());
    EXPECT_FALSE(Logo.Action("LogoLarge")->isChecked());
    const QImage image = Canvas();
    EXPECT_EQ(At(image, 80, 99), 0x000000u);          // frame at the new bottom
    EXPECT_EQ(At(image, 80, 50 - 31 - 1), 0xFFFFFFu); // ground above the centred picture
}

TEST_F(LogoWindowTest, Factory_BuildsTheLogoForKindTen) {
    ItemViewPtr view = Maker.CreateWindow(ItemKind::Logo);
    EXPECT_EQ(static_cast<ItemWindow*>(view.get())->objectName(), QStringLiteral("LogoWindow"));
}

} // namespace

} // namespace vorda
