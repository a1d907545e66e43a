#include "raster/TexturedFill.h"
#include "raster/ZBuffer.h"

#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Texels in the current screen format with their row table, as a texture
// holds them.
class TestTexture {
  public:
    TestTexture(int32_t width, int32_t height,
                const std::function<uint32_t(int32_t, int32_t)>& texel)
        : bytes(BytesPerPixel(false)), texels(size_t(width * height * bytes)) {
        for (int32_t y = 0; y < height; ++y) {
            rowTable.push_back(texels.data() + y * width * bytes);
            for (int32_t x = 0; x < width; ++x)
                for (int32_t i = 0; i < bytes; ++i)
                    texels[size_t((y * width + x) * bytes + i)] = uint8_t(texel(x, y) >> (8 * i));
        }
        rows = {rowTable.data(), width, height};
    }
    TexelRows rows;

  private:
    int32_t bytes;
    std::vector<uint8_t> texels;
    std::vector<const uint8_t*> rowTable;
};

// A right triangle on rows 0 ... 7 whose row 0 runs from column 0 to `right`
// with u from 0 to 1; one colour and depth for the whole triangle.
enum class Filler { kTextured, kGouraudTextured, kDepthTested };

void DrawRamp(Filler filler, float right, float z, uint32_t color, RasterFrame& frame,
              const TexelRows& texture) {
    switch (filler) {
    case Filler::kTextured:
        DrawTexturedTriangle(0, 0, 0, 0, right, 0, 1, 0, 0, 8, 0, 1, color, frame.surface, texture);
        break;
    case Filler::kGouraudTextured:
        DrawGouraudTexturedTriangle(0, 0, color, 0, 0, right, 0, color, 1, 0, 0, 8, color, 0, 1,
                                    frame.surface, texture);
        break;
    case Filler::kDepthTested:
        DrawTexturedTriangleZ(0, 0, z, 0, 0, right, 0, z, 1, 0, 0, 8, z, 0, 1, color, frame.surface,
                              texture);
        break;
    }
}

class TexturedFill : public testing::Test {
  protected:
    void SetUp() override { zBuffer.Destroy(); }
    void TearDown() override { zBuffer.Destroy(); }
};

// A white colour darkens a texel by one step in the fillers with one colour
// and in the Gouraud one alike; only colours with 255 channels give 247,
// 251, 247 from 248, 252, 248 (a 5-6-5 white unpacks to 248, 252, 248).
TEST_F(TexturedFill, ModulatesTexelsByTheColour) {
    const struct Case {
        int32_t bits;
        uint32_t texel, color, expected;
    } cases[] = {
        {32, 0xF8FCF8, 0xFFFFFF, 0xF7FBF7},
        {24, 0xF8FCF8, 0xFFFFFF, 0xF7FBF7},
        {16, 0xFFFF, 0xFFFF, PackRGB565(240, 248, 240)},
        {15, 0x7FFF, 0x7FFF, PackRGB555(240, 240, 240)},
        {32, 0x808080, 0x0080FF, PackRGB888(0, 64, 127)},
    };
    for (Filler filler : {Filler::kTextured, Filler::kGouraudTextured, Filler::kDepthTested}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "filler " << int(filler) << " at " << c.bits);
            RasterFrame frame(c.bits, 12, 10);
            ASSERT_TRUE(zBuffer.Create(12, 10));
            zBuffer.Clear();
            TestTexture texture(4, 4, [&](int32_t, int32_t) { return c.texel; });
            DrawRamp(filler, 8, 1, c.color, frame, texture.rows);
            ASSERT_FALSE(frame.Spans().empty());
            ExpectWrittenPixelsHold(frame, c.expected);
        }
    }
}

// u = 0 is texel -1, which wraps to the last one; u = 1 is the last texel,
// reached at the span's end only when the span has two pixels per texel.
TEST_F(TexturedFill, TexelCoordinatesWrapAndEndOnTheLastTexel) {
    const struct Case {
        float right;
        int32_t firstTexel, secondTexel, lastTexel;
    } cases[] = {{128, 63, 0, 63}, {64, 63, 0, 62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "span of " << c.right << " pixels");
        RasterFrame frame(32, 130, 10);
        TestTexture texture(64, 1, [](int32_t x, int32_t) { return PackRGB888(4 * x, 0, 0); });
        DrawRamp(Filler::kTextured, c.right, 1, 0xFFFFFF, frame, texture.rows);
        auto texelAt = [&](int32_t x) { return frame.Pixel(x, 0) >> 16; };
        // A texel's red 4 t, modulated by 255, reads back as (4 t x 255) >> 8.
        auto shaded = [](int32_t texel) { return uint32_t(4 * texel * 255) >> 8; };
        EXPECT_EQ(texelAt(0), shaded(c.firstTexel));
        EXPECT_EQ(texelAt(1), shaded(c.secondTexel));
        EXPECT_EQ(texelAt(int32_t(c.right) - 1), shaded(c.lastTexel));
    }
}

TEST_F(TexturedFill, CentreCoordinatesFetchTexel31) {
    RasterFrame frame(32, 12, 10);
    TestTexture texture(64, 64, [](int32_t x, int32_t y) { return PackRGB888(4 * x, 4 * y, 0); });
    DrawTexturedTriangle(1, 1, 0.5f, 0.5f, 9, 1, 0.5f, 0.5f, 1, 9, 0.5f, 0.5f, 0xFFFFFF,
                         frame.surface, texture.rows);
    ASSERT_FALSE(frame.Spans().empty());
    ExpectWrittenPixelsHold(frame, PackRGB888(123, 123, 0));
}

TEST_F(TexturedFill, GouraudTintUsesTheBiasedChannelTimesTexel) {
    RasterFrame frame(32, 12, 10);
    TestTexture texture(4, 4, [](int32_t, int32_t) { return 0xFFFFFFu; });
    DrawGouraudTexturedTriangle(0, 0, 0, 0, 0, 8, 0, 0xFFFFFF, 1, 0, 0, 8, 0, 0, 1, frame.surface,
                                texture.rows);
    // ((r >> 8) x 255) >> 16 with r the 16.16 channel plus its half bias.
    const int32_t expected[] = {0, 32, 63, 95, 127, 159, 191, 222};
    for (int32_t x = 0; x < 8; ++x)
        EXPECT_EQ(frame.Pixel(x, 0) & 0xFF, uint32_t(expected[x])) << x;
}

TEST_F(TexturedFill, DepthTestKeepsTheNearestFirstDrawnPixel) {
    RasterFrame frame(32, 12, 10);
    ASSERT_TRUE(zBuffer.Create(12, 10));
    zBuffer.Clear();
    TestTexture texture(4, 4, [](int32_t, int32_t) { return 0xFFFFFFu; });
    const TexelRows& rows = texture.rows;

    DrawRamp(Filler::kDepthTested, 8, 2, 0x0000FF, frame, rows);
    const std::vector<RowSpan> first = frame.Spans();
    ASSERT_FALSE(first.empty());
    // The stored depth is the interpolant: 2 in 16.16 plus the span's half bias.
    EXPECT_EQ(zBuffer.buffer[0], 2u * 65536 + 32768);
    EXPECT_EQ(frame.Pixel(0, 0), 0x0000FEu);

    DrawRamp(Filler::kDepthTested, 8, 3, 0x00FF00, frame, rows); // farther
    DrawRamp(Filler::kDepthTested, 8, 2, 0x00FF00, frame, rows); // equal
    EXPECT_EQ(frame.Spans(), first);
    EXPECT_EQ(frame.Pixel(0, 0), 0x0000FEu);

    DrawRamp(Filler::kDepthTested, 8, 1, 0xFF0000, frame, rows); // nearer
    EXPECT_EQ(frame.Pixel(0, 0), 0xFE0000u);

    // A depth behind the camera is a huge unsigned value, yet still below a
    // cleared entry: it passes there and nowhere else.
    zBuffer.Clear();
    RasterFrame behind(32, 12, 10);
    DrawRamp(Filler::kDepthTested, 8, -1, 0x0000FF, behind, rows);
    EXPECT_EQ(behind.Spans(), first);
    DrawRamp(Filler::kDepthTested, 8, 1, 0x00FF00, behind, rows);
    DrawRamp(Filler::kDepthTested, 8, -2, 0xFF0000, behind, rows);
    EXPECT_EQ(behind.Pixel(0, 0), 0x00FE00u);
}

TEST_F(TexturedFill, DepthTestedFillStaysInsideTheSmallerOfSurfaceAndDepthBuffer) {
    RasterFrame frame(32, 16, 16);
    ASSERT_TRUE(zBuffer.Create(8, 6));
    zBuffer.Clear();
    TestTexture texture(4, 4, [](int32_t, int32_t) { return 0xFFFFFFu; });
    DrawTexturedTriangleZ(-20, -20, 1, 0, 0, 40, -20, 1, 1, 0, 0, 40, 1, 0, 1, 0xFFFFFF,
                          frame.surface, texture.rows);
    std::vector<RowSpan> expected;
    for (int32_t y = 0; y < 6; ++y)
        expected.push_back({y, 0, 7});
    EXPECT_EQ(frame.Spans(), expected);
}

TEST_F(TexturedFill, DrawsNothingWithoutTexelsOrDepthBuffer) {
    RasterFrame frame(32, 12, 10);
    TestTexture texture(4, 4, [](int32_t, int32_t) { return 0xFFFFFFu; });
    DrawRamp(Filler::kDepthTested, 8, 1, 0xFFFFFF, frame, texture.rows);
    DrawRamp(Filler::kTextured, 8, 1, 0xFFFFFF, frame, TexelRows{});
    DrawRamp(Filler::kGouraudTextured, 8, 1, 0xFFFFFF, frame, TexelRows{});
    EXPECT_TRUE(frame.Spans().empty());
}

} // namespace
