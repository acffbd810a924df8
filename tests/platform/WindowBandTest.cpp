#include "platform/WindowBand.h"
#include "support/QtTestApp.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowBand, TopBandBothWaysKeepsPlaceAndVisibility) {
    TestApp();
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        window.setGeometry(123, 45, 80, 40);
        window.setVisible(visible);
        for (bool on : {true, false}) {
            SCOPED_TRACE(on);
            SetTopBand(&window, on);
            EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
            EXPECT_EQ(window.windowType(), Qt::Tool);
            EXPECT_EQ(window.pos(), QPoint(123, 45));
            EXPECT_EQ(window.size(), QSize(80, 40));
            EXPECT_EQ(window.isVisible(), visible);
        }
    }
    PutInTopBand(nullptr);
    BringToFront(nullptr);
}

} // namespace
