#include "raster/GouraudFill.h"

#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Vertex {
    float x, y;
    int32_t r, g, b;
};

void Draw(RasterFrame& frame, const Vertex& a, const Vertex& b, const Vertex& c) {
    DrawGouraudTriangle(a.x, a.y, PackColor(a.r, a.g, a.b), b.x, b.y, PackColor(b.r, b.g, b.b), c.x,
                        c.y, PackColor(c.r, c.g, c.b), frame.surface);
}

void DrawOneColour(RasterFrame& frame, const ScreenTriangle& t, uint32_t color) {
    DrawGouraudTriangle(t.x0, t.y0, color, t.x1, t.y1, color, t.x2, t.y2, color, frame.surface);
}

const std::vector<RowSpan> kFlatTopAtRightBorder = {{0, 4, 15}, {1, 4, 15}, {2, 4, 15}, {3, 4, 13},
                                                    {4, 4, 11}, {5, 4, 9},  {6, 4, 7},  {7, 4, 5}};
const std::vector<RowSpan> kTopClipped = {{0, 4, 11}, {1, 4, 11}, {2, 5, 10}, {3, 5, 10}, {4, 6, 9},
                                          {5, 6, 9},  {6, 6, 9},  {7, 7, 8},  {8, 7, 8}};

// One colour at every vertex: coverage alone, pixel-exact at every depth.
TEST(GouraudFill, HandWorkedCoverageAtEveryDepth) {
    const CoverageCase cases[] = {
        // Nearest-pixel spans leave the end column out: row 0 is 5 ... 9
        // and writes 5 ... 8.
        {"flat top, end column left out",
         {5, 0, 9, 0, 5, 4},
         12,
         6,
         {{0, 5, 8}, {1, 5, 7}, {2, 5, 6}, {3, 5, 5}}},
        // Rows 0 and 1 round to zero-width spans and write nothing.
        {"one-pixel spans", {5, 0, 5, 4, 6, 4}, 12, 6, {{2, 5, 5}, {3, 5, 5}}},
        {"flat top reaches the right border's last column",
         {4, 0, 20, 0, 4, 8},
         16,
         10,
         kFlatTopAtRightBorder},
        // A general triangle clipped on the right stops at column W - 2.
        {"general stops short of the right border",
         {4, 0, 20, 4, 4, 8},
         16,
         10,
         {{1, 4, 7}, {2, 4, 11}, {3, 4, 14}, {4, 4, 14}, {5, 4, 14}, {6, 4, 11}, {7, 4, 7}}},
        {"top clipped", {0, -10, 16, -10, 8, 10}, 16, 12, kTopClipped},
        {"all four borders",
         {-4, -4, 12, -4, 4, 12},
         8,
         8,
         {{0, 0, 7}, {1, 0, 7}, {2, 0, 7}, {3, 0, 7}, {4, 0, 7}, {5, 1, 7}, {6, 1, 6}, {7, 2, 6}}},
    };
    ExpectCoverage(cases, [](RasterFrame& frame, const ScreenTriangle& t) {
        const uint32_t color = PackColor(200, 96, 48);
        DrawOneColour(frame, t, color);
        return color;
    });
}

// Rows y0 ... y2 - 1: row 30 is never drawn (and row 10, the tip, rounds to
// an empty span).
TEST(GouraudFill, BottomRowIsExclusive) {
    RasterFrame frame(16, 40, 34);
    Draw(frame, {10, 10, 255, 0, 0}, {30, 20, 0, 255, 0}, {5, 30, 0, 0, 255});
    const std::vector<RowSpan> spans = frame.Spans();
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.front().y, 11);
    EXPECT_EQ(spans.back().y, 29);
}

TEST(GouraudFill, InterpolatesChannelsAlongSpansAndRowsFromClippedStarts) {
    for (int32_t bits : {24, 32}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        RasterFrame frame(bits, 16, 12);
        // Black to white across row 0: start + 0.5, step 255 / 8 in 16.16.
        Draw(frame, {0, 0, 0, 0, 0}, {8, 0, 255, 255, 255}, {0, 8, 0, 0, 0});
        const int32_t expected[] = {0, 32, 64, 96, 128, 159, 191, 223};
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(frame.Pixel(x, 0), PackColor(expected[x], expected[x], expected[x])) << x;

        // Clipped at row 0 halfway down a 0 -> 200 ramp: row 0 starts at 100.
        RasterFrame clipped(bits, 16, 12);
        Draw(clipped, {0, -10, 0, 0, 0}, {16, -10, 0, 0, 0}, {8, 10, 200, 0, 0});
        for (int32_t y = 0; y < 9; ++y)
            EXPECT_EQ(clipped.Pixel(7, y), PackColor(100 + 10 * y, 0, 0)) << y;

        // Clipped at column 0 halfway along a 0 -> 160 ramp: advanced 8 steps.
        RasterFrame left(bits, 16, 12);
        Draw(left, {-8, 0, 0, 0, 0}, {8, 0, 160, 0, 0}, {-8, 8, 0, 0, 0});
        EXPECT_EQ(left.Pixel(0, 0), PackColor(80, 0, 0));
        EXPECT_EQ(left.Pixel(1, 0), PackColor(90, 0, 0));
    }
}

TEST(GouraudFill, DrawsNothingForDegenerateOrUnusableTriangles) {
    const NamedTriangle degenerate[] = {
        {"y truncate to one row", {1, 10.2f, 9, 10.7f, 4, 10.9f}},
        {"x truncate to one column", {5.1f, 1, 5.9f, 9, 5.5f, 12}},
    };
    auto draw = [](RasterFrame& frame, const ScreenTriangle& t) {
        DrawOneColour(frame, t, PackColor(255, 255, 255));
    };
    ExpectNothingDrawn(degenerate, draw);
    ExpectNothingDrawn(kOffSurfaceTriangles, draw);
}

} // namespace
