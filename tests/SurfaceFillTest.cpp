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

// A colour whose bytes are all alike is filled by memset, in one run when
// whole rows lie back to back; any other colour pixel by pixel. Each must fill
// exactly its rectangle: widths of 6 pixels leave padding after every row at
// each depth, 8 pixels of 2 or 4 bytes none.
TEST(SurfaceFill, FillsExactlyTheRectangleWithLikeAndUnlikeBytesOnPaddedAndUnpaddedRows) {
    for (int32_t bits : {15, 16, 24, 32})
        for (int32_t width : {6, 8})
            for (uint32_t colour : {0xC0A08060u, 0x5A5A5A5Au, 0u}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, width " << width << ", colour "
                                                << std::hex << colour);
                SelectPixelFormat(bits);
                const uint32_t k = colour & PixelMask(), other = 0x13243546 & PixelMask();
                Surface s;
                ASSERT_TRUE(s.Create(width, 4, DDSCAPS_SYSTEMMEMORY, -1, false));
                ASSERT_TRUE(s.Clear(0x13243546));
                ASSERT_TRUE(s.FillRect(0, 1, width, 3, colour)); // whole rows 1 and 2
                ASSERT_TRUE(s.FillRect(1, 3, width - 1, 4, colour));
                std::vector<uint32_t> expected;
                for (int32_t y = 0; y < 4; ++y)
                    for (int32_t x = 0; x < width; ++x) {
                        const bool inside =
                            (y == 1 || y == 2) || (y == 3 && x >= 1 && x < width - 1);
                        expected.push_back(inside ? k : other);
                    }
                EXPECT_EQ(ReadAll(s), expected);
            }
}

} // namespace
