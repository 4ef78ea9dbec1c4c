/*
 * Tests LoginThrottle with explicit time points counted from a zero epoch, so windows and block
 * periods can be checked to the second without real waiting.
 */
#include "LoginThrottle.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
const LoginThrottle::Clock::time_point start{};
}

TEST(LoginThrottle, FiveFailuresWithinAMinuteBlockThatAddressForThirtySeconds) {
    LoginThrottle throttle(5, 60s, 30s);
    for (int i = 0; i < 4; ++i) throttle.recordFailure("10.0.0.1", start + i * 10s);
    EXPECT_FALSE(throttle.isBlocked("10.0.0.1", start + 40s));
    throttle.recordFailure("10.0.0.1", start + 50s);
    EXPECT_TRUE(throttle.isBlocked("10.0.0.1", start + 50s));
    // The block lasts 30 seconds from the fifth failure at 50s, so 79s is still inside it and 80s
    // is the first free moment.
    EXPECT_TRUE(throttle.isBlocked("10.0.0.1", start + 79s));
    EXPECT_FALSE(throttle.isBlocked("10.0.0.1", start + 80s));
    EXPECT_FALSE(throttle.isBlocked("10.0.0.2", start + 50s));
}

TEST(LoginThrottle, FailuresOlderThanTheWindowDoNotCount) {
    LoginThrottle throttle(5, 60s, 30s);
    for (int i = 0; i < 4; ++i) throttle.recordFailure("10.0.0.1", start + i * 1s);
    // At least the failure at 0s, now 61 seconds old, has left the window, so fewer than five
    // failures remain.
    throttle.recordFailure("10.0.0.1", start + 61s);
    EXPECT_FALSE(throttle.isBlocked("10.0.0.1", start + 61s));
}

TEST(LoginThrottle, ForgetsAddressesThatStoppedFailing) {
    LoginThrottle throttle(5, 60s, 30s);
    // Five thousand addresses each fail once within five seconds. An hour later all of them are
    // past the window, so only the newest address should still be tracked.
    for (int i = 0; i < 5000; ++i) throttle.recordFailure("10.0." + std::to_string(i) + ".1", start + i * 1ms);
    throttle.recordFailure("10.9.9.9", start + 1h);
    EXPECT_EQ(throttle.trackedAddresses(), 1u);
}
