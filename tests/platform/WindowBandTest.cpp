/*
 * Checks that moving a window in or out of the stay-on-top band changes that one flag and nothing
 * else the user would notice, and that ShowModal lends the same flag to a dialog while another
 * window of the program has it.
 */
#include "platform/WindowBand.h"
#include "platform/ModalDialog.h"
#include "support/QtTestApp.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorda {

namespace {

TEST(WindowBand, TopBandBothWaysKeepsPlaceAndVisibility) {
    TestApp();
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        window.setGeometry(123, 45, 80, 40);
        window.setVisible(visible);
        // On comes first, so that the second pass has a flag to take away.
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
    // Both calls must accept a null window.
    PutInTopBand(nullptr);
    BringToFront(nullptr);
}

// With a window of the program in the stay-on-top band, a modal dialog opens in the band too (not beneath it).
TEST(WindowBand, ModalDialogsOpenAboveTheTopBand) {
    TestApp();
    for (const bool bandInUse : {false, true}) {
        SCOPED_TRACE(bandInUse);
        QWidget clock(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        clock.show();
        SetTopBand(&clock, bandInUse);
        QDialog dialog;
        bool onTop = false;
        // The zero timer fires once events are processed inside ShowModal, so the flag is read
        // while the dialog is open. The reject then ends the modal run, and ShowModal can return.
        QTimer::singleShot(0, &dialog, [&] {
            onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialog.reject();
        });
        ShowModal(dialog);
        EXPECT_EQ(onTop, bandInUse);
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "only while it runs";
    }
}

} // namespace

} // namespace vorda
