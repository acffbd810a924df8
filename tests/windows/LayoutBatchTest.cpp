/*
 * Checks when fits passed to FitWhenLaidOut run: at once with no LayoutBatch alive, otherwise once
 * the outermost batch is destroyed.
 */
#include "windows/LayoutBatch.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <string>

namespace vorda {

TEST(LayoutBatchTest, FitsWaitForTheOutermostEndAndTheLastOfATargetWins) {
    QObject caption, offset;
    std::string ran;
    FitWhenLaidOut(&caption, [&] { ran += "now "; });
    EXPECT_EQ(ran, "now ");
    ran.clear();
    {
        const LayoutBatch outer;
        EXPECT_TRUE(LayoutBatch::Active());
        FitWhenLaidOut(&caption, [&] { ran += "caption1 "; });
        FitWhenLaidOut(&offset, [&] { ran += "offset "; });
        {
            const LayoutBatch inner;
            FitWhenLaidOut(&caption, [&] { ran += "caption2 "; });
        }
        EXPECT_EQ(ran, "");
    }
    EXPECT_FALSE(LayoutBatch::Active());
    // caption2 has replaced caption1, yet it runs before offset although it was queued later.
    EXPECT_EQ(ran, "caption2 offset ");
}

TEST(LayoutBatchTest, FitOfATargetGoneBeforeTheEndIsDropped) {
    bool ran = false;
    {
        const LayoutBatch batch;
        auto panel = std::make_unique<QObject>();
        FitWhenLaidOut(panel.get(), [&] { ran = true; });
        // The target dies with its fit still pending, so the batch must drop the fit instead of
        // running it for a dead object.
        panel.reset();
    }
    EXPECT_FALSE(ran);
}

} // namespace vorda
