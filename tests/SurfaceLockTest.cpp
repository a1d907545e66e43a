/*
 * Checks that Surface's Lock and Unlock nest through lockCount. Only the outermost pair maps and
 * releases pixels and pitch. An Unlock with no matching Lock leaves the count at zero, and a
 * failed Lock still counts, so one Unlock balances it.
 */
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

namespace {

TEST(SurfaceLock, OnlyTheOutermostPairReachesTheDevice) {
    SelectPixelFormat(16);
    Surface s;
    ASSERT_TRUE(s.Create(8, 4, DDSCAPS_SYSTEMMEMORY, -1, false));
    ASSERT_TRUE(s.Lock());
    uint8_t* outer = s.pixels;
    int32_t pitch = s.pitch;
    ASSERT_NE(outer, nullptr);
    EXPECT_GE(pitch, 16);

    // The inner pair only moves the count, leaving the outer mapping's pixels and pitch in place.
    ASSERT_TRUE(s.Lock());
    ASSERT_TRUE(s.Unlock());
    EXPECT_EQ(s.lockCount, 1);
    EXPECT_EQ(s.pixels, outer);
    EXPECT_EQ(s.pitch, pitch);
    // The device refuses fills while it is locked.
    EXPECT_FALSE(s.Clear(0));

    ASSERT_TRUE(s.Unlock());
    EXPECT_EQ(s.lockCount, 0);
    EXPECT_EQ(s.pixels, nullptr);
    EXPECT_EQ(s.pitch, 0);
    EXPECT_TRUE(s.Clear(0));
}

TEST(SurfaceLock, UnmatchedUnlockIsHarmless) {
    SelectPixelFormat(32);
    Surface s;
    ASSERT_TRUE(s.Create(2, 2, DDSCAPS_SYSTEMMEMORY, -1, false));
    EXPECT_TRUE(s.Unlock());
    EXPECT_EQ(s.lockCount, 0);
    ASSERT_TRUE(s.Lock());
    EXPECT_NE(s.pixels, nullptr);
    EXPECT_TRUE(s.Unlock());
}

// A default Surface has no device, so Lock fails and Unlock reports false, yet both still adjust
// the count.
TEST(SurfaceLock, FailedLockStillCountsAndIsBalancedByOneUnlock) {
    Surface empty;
    EXPECT_FALSE(empty.Lock());
    EXPECT_EQ(empty.lockCount, 1);
    EXPECT_EQ(empty.pixels, nullptr);
    EXPECT_FALSE(empty.Unlock()); // no device to unlock
    EXPECT_EQ(empty.lockCount, 0);
}

} // namespace
