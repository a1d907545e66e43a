#include "SurfacePixels.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using testing_pixels::PixelMask;
using testing_pixels::ReadAll;

namespace {

TEST(SurfaceFill, FillsTheRectangleOnTheSurfaceAtEveryDepth) {
    constexpr uint32_t Z = 0, K = 0xC0A08060;
    for (int32_t bits : {15, 16, 24, 32}) {
        SelectPixelFormat(bits);
        const uint32_t k = K & PixelMask();
        Surface s;
        ASSERT_TRUE(s.Create(6, 3, DDSCAPS_SYSTEMMEMORY, -1, false));
        ASSERT_TRUE(s.FillRect(1, 1, 5, 2, K));
        EXPECT_EQ(ReadAll(s), (std::vector<uint32_t>{Z, Z, Z, Z, Z, Z, //
                                                     Z, k, k, k, k, Z, //
                                                     Z, Z, Z, Z, Z, Z}))
            << bits;
        // Rectangles reaching off the surface fill only what lies on it.
        ASSERT_TRUE(s.FillRect(INT_MIN, INT_MIN, 2, 1, K));
        ASSERT_TRUE(s.FillRect(4, 2, INT_MAX, INT_MAX, K));
        EXPECT_EQ(ReadAll(s), (std::vector<uint32_t>{k, k, Z, Z, Z, Z, //
                                                     Z, k, k, k, k, Z, //
                                                     Z, Z, Z, Z, k, k}))
            << bits;
        ASSERT_TRUE(s.Clear(K));
        EXPECT_EQ(ReadAll(s), std::vector<uint32_t>(18, k)) << bits;
    }
}

} // namespace
