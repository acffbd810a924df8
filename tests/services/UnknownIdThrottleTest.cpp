// Guessing service IDs from one address is slowed down; other addresses are not.
#include "settings/UnknownIdThrottle.h"

#include <gtest/gtest.h>

namespace vorda {

TEST(UnknownIdThrottle, WaitDoublesAfterTheFreeAttemptsAndEnds) {
    UnknownIdThrottle throttle;
    double now = 1000;
    for (int i = 0; i < UnknownIdThrottle::FreeAttempts; ++i) {
        ASSERT_TRUE(throttle.Allowed("10.0.0.1", now));
        throttle.Failed("10.0.0.1", now);
    }
    EXPECT_TRUE(throttle.Allowed("10.0.0.1", now)); // the free attempts cost no wait
    throttle.Failed("10.0.0.1", now);               // one more: 1 s
    EXPECT_FALSE(throttle.Allowed("10.0.0.1", now + 0.5));
    EXPECT_TRUE(throttle.Allowed("10.0.0.2", now + 0.5));
    EXPECT_TRUE(throttle.Allowed("10.0.0.1", now + 1));
    now += 1;
    throttle.Failed("10.0.0.1", now); // 2 s
    EXPECT_FALSE(throttle.Allowed("10.0.0.1", now + 1.9));
    EXPECT_TRUE(throttle.Allowed("10.0.0.1", now + 2));

    for (int i = 0; i < 30; ++i)
        throttle.Failed("10.0.0.1", now);
    EXPECT_FALSE(throttle.Allowed("10.0.0.1", now + UnknownIdThrottle::MaxWait - 1));
    EXPECT_TRUE(throttle.Allowed("10.0.0.1", now + UnknownIdThrottle::MaxWait));

    // Quiet for long enough, the address starts afresh with its free attempts.
    now += UnknownIdThrottle::ForgetAfter + 1;
    EXPECT_TRUE(throttle.Allowed("10.0.0.1", now));
    for (int i = 0; i < UnknownIdThrottle::FreeAttempts; ++i)
        throttle.Failed("10.0.0.1", now);
    EXPECT_TRUE(throttle.Allowed("10.0.0.1", now));
}

} // namespace vorda
