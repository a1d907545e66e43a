/*
 * Draws text onto a 64 x 32 system-memory surface at every depth and checks the result by sorting
 * each pixel into ink, background or anything else. A parameterised fixture selects the pixel
 * format before creating the surface and clears it to green, so the blue ink stays distinct at
 * every depth. The tests cover plain glyph output with no blending, clipping at and far beyond the
 * edges, and refusal on a locked or missing surface.
 */
#include "core/String.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 32;

// The bounds start inverted so that the first ink pixel sets all four; with no ink, left stays
// above right.
struct Counts {
    int32_t ink = 0;
    int32_t background = 0;
    int32_t other = 0;
    int32_t left = INT_MAX, top = INT_MAX, right = -1, bottom = -1; // ink bounds
};

// Reads each pixel's BytesPerPixel bytes into a zeroed 32-bit value, so at 2 or 3 bytes the upper
// bytes stay zero and compare equal to the packed colours.
Counts CountPixels(Surface& surface, uint32_t ink, uint32_t background) {
    Counts counts;
    const int32_t bytes = BytesPerPixel(false);
    EXPECT_TRUE(surface.Lock());
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            uint32_t value = 0;
            std::memcpy(&value, surface.pixels + y * surface.pitch + x * bytes, size_t(bytes));
            if (value == ink) {
                ++counts.ink;
                counts.left = std::min(counts.left, x);
                counts.top = std::min(counts.top, y);
                counts.right = std::max(counts.right, x);
                counts.bottom = std::max(counts.bottom, y);
            } else if (value == background) {
                ++counts.background;
            } else {
                ++counts.other;
            }
        }
    }
    surface.Unlock();
    return counts;
}

class SurfaceTextTest : public ::testing::TestWithParam<int32_t> {
  protected:
    // The format must be selected before Create and PackColor, so both use the depth under test.
    void SetUp() override {
        SelectPixelFormat(GetParam());
        ASSERT_TRUE(surface.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, false));
        ink = PackColor(0, 0, 255);
        background = PackColor(0, 255, 0);
        ASSERT_TRUE(surface.Clear(background));
    }

    Surface surface;
    uint32_t ink = 0;
    uint32_t background = 0;
};

TEST_P(SurfaceTextTest, GlyphsTakeTheTextColourOnAnUntouchedBackground) {
    ASSERT_TRUE(surface.DrawText("fps", 10, 8, ink));
    Counts counts = CountPixels(surface, ink, background);
    EXPECT_GT(counts.ink, 20);
    EXPECT_EQ(counts.other, 0) << "no smoothing: every pixel is ink or background";
    EXPECT_GE(counts.left, 10);
    EXPECT_GE(counts.top, 8);
    EXPECT_EQ(counts.ink + counts.background, kWidth * kHeight);
}

TEST_P(SurfaceTextTest, TextIsClippedToTheSurface) {
    struct Case {
        int32_t x, y;
        bool inkExpected;
    };
    // Positions partly off the surface still leave some ink. Positions wholly off it, including
    // the int extremes, draw nothing yet still return true.
    const Case cases[] = {{-4, -6, true},           {kWidth - 5, kHeight - 6, true},
                          {kWidth, 0, false},       {0, kHeight, false},
                          {-1000, 0, false},        {INT_MIN, INT_MIN, false},
                          {INT_MAX, INT_MAX, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(surface.Clear(background));
        EXPECT_TRUE(surface.DrawText("MW", c.x, c.y, ink)) << c.x << "," << c.y;
        Counts counts = CountPixels(surface, ink, background);
        EXPECT_EQ(counts.ink > 0, c.inkExpected) << c.x << "," << c.y;
        EXPECT_EQ(counts.other, 0);
    }
}

TEST_P(SurfaceTextTest, NothingIsDrawnOnALockedOrMissingSurfaceOrForNoText) {
    ASSERT_TRUE(surface.Lock());
    EXPECT_FALSE(surface.DrawText("x", 0, 0, ink)) << "text is refused while the surface is locked";
    surface.Unlock();
    // Empty text succeeds and draws nothing.
    EXPECT_TRUE(surface.DrawText("", 0, 0, ink));
    EXPECT_EQ(CountPixels(surface, ink, background).ink, 0);
    Surface empty;
    EXPECT_FALSE(empty.DrawText("x", 0, 0, ink));
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, SurfaceTextTest, ::testing::Values(15, 16, 24, 32));

// Draws 0x001F directly at 16 bits and expects exactly that value back, with every other pixel
// reading 0 on the new, uncleared surface.
TEST(SurfaceTextColourTest, FiveSixFiveBlueIsDrawnAsItself) {
    SelectPixelFormat(16);
    Surface surface;
    ASSERT_TRUE(surface.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, false));
    ASSERT_TRUE(surface.DrawText("fps 60.000000", 0, 0, 0x001F));
    Counts counts = CountPixels(surface, 0x001F, 0);
    EXPECT_GT(counts.ink, 0);
    EXPECT_EQ(counts.other, 0);
}

} // namespace
