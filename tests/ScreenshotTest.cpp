/*
 * Checks SaveScreenshot at the depths 15, 16, 24 and 32: a 4 x 2 surface filled through PackColor
 * must read back through Pillow as the colours the format can hold, and saving must return false
 * for a surface with no pixels or a path in a folder that does not exist. Each test selects its
 * depth's pixel format first, so PackColor, UnpackColor and BytesPerPixel all follow it, and gets
 * its own temporary PNG path, removed afterwards.
 */
#include "PillowImage.h"
#include "TempPath.h"

#include "display/PixelFormat.h"
#include "display/Screenshot.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

struct Rgb {
    int32_t r, g, b;
};

// One colour per pixel of the surface, in row order, so the table's length must stay kWidth *
// kHeight.
const Rgb kColours[] = {{255, 0, 0}, {0, 255, 0},   {0, 0, 255},  {255, 255, 255},
                        {0, 0, 0},   {128, 64, 32}, {7, 200, 99}, {248, 252, 248}};
constexpr int32_t kWidth = 4;
constexpr int32_t kHeight = 2;

class ScreenshotTest : public ::testing::TestWithParam<int32_t> {
  protected:
    void SetUp() override {
        // Skips before the pixel format is selected or a path made, so TearDown removes a path
        // that is still empty.
        if (!PillowImage::Available())
            GTEST_SKIP() << "Pillow is not installed";
        SelectPixelFormat(GetParam());
        path = UniqueTempPath(".png");
    }
    // Runs even when no file was written; the result of remove is not checked.
    void TearDown() override { std::remove(path.c_str()); }

    std::string path;
};

TEST_P(ScreenshotTest, PillowReadsBackThePixelsOfTheScreenFormat) {
    Surface surface;
    ASSERT_TRUE(surface.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, false));
    const int32_t bytes = BytesPerPixel(false);
    ASSERT_TRUE(surface.Lock());
    for (int32_t i = 0; i < kWidth * kHeight; ++i) {
        uint32_t packed = PackColor(kColours[i].r, kColours[i].g, kColours[i].b);
        // Pixel i sits at row i / kWidth and column i % kWidth, so pixel 5 is row 1, column 1;
        // only the format's bytes of the packed value are copied.
        std::memcpy(surface.pixels + (i / kWidth) * surface.pitch + (i % kWidth) * bytes, &packed,
                    size_t(bytes));
    }
    surface.Unlock();

    ASSERT_TRUE(SaveScreenshot(surface, path.c_str()));
    PillowImage image = PillowImage::Read(path);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Three ints per pixel, red, green and blue, in row order.
    ASSERT_EQ(image.rgb.size(), size_t(kWidth * kHeight * 3));
    for (int32_t i = 0; i < kWidth * kHeight; ++i) {
        // What the screen holds: the colour with the format's dropped bits.
        int32_t r = 0, g = 0, b = 0;
        // The expected value goes through PackColor and back, so formats with fewer bits per
        // channel compare with what they can store rather than with the table's colour.
        UnpackColor(PackColor(kColours[i].r, kColours[i].g, kColours[i].b), r, g, b);
        EXPECT_EQ(image.rgb[size_t(i) * 3], r) << "pixel " << i;
        EXPECT_EQ(image.rgb[size_t(i) * 3 + 1], g) << "pixel " << i;
        EXPECT_EQ(image.rgb[size_t(i) * 3 + 2], b) << "pixel " << i;
    }
}

TEST_P(ScreenshotTest, FailsCleanlyWithoutPixelsOrAWritablePath) {
    Surface empty;
    // The surface was never created, so there are no pixels to save.
    EXPECT_FALSE(SaveScreenshot(empty, path.c_str()));
    Surface surface;
    ASSERT_TRUE(surface.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, false));
    EXPECT_FALSE(SaveScreenshot(surface, "/nonexistent-folder/shot.png"));
    // Neither save may create the temporary path: the first had no pixels and the second aimed
    // elsewhere, so access must fail.
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "no file was left behind";
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, ScreenshotTest, ::testing::Values(15, 16, 24, 32));

} // namespace
