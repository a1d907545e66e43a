#include "raster/FlatFill.h"

#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kColor = 0x12345678;

void Draw(RasterFrame& frame, const ScreenTriangle& t) {
    DrawTriangle(t.x0, t.y0, t.x1, t.y1, t.x2, t.y2, kColor, frame.surface);
}

// The (10, 10), (20, 10), (15, 20) triangle: rows ceil to exclusive, 10 ... 19;
// spans inclusive and truncated.
const std::vector<RowSpan> kFlatTopSpans = {{10, 10, 20}, {11, 10, 19}, {12, 11, 19}, {13, 11, 18},
                                            {14, 12, 18}, {15, 12, 17}, {16, 13, 17}, {17, 13, 16},
                                            {18, 14, 16}, {19, 14, 15}};

TEST(FlatFill, HandWorkedFramesAtEveryDepth) {
    const CoverageCase cases[] = {
        {"flat top", {10, 10, 20, 10, 15, 20}, 24, 22, kFlatTopSpans},
        {"same triangle, apex given first", {15, 20, 20, 10, 10, 10}, 24, 22, kFlatTopSpans},
        // Split at y = 4: the halves meet at row 4 without a gap.
        {"general",
         {0, 0, 8, 4, 0, 8},
         10,
         10,
         {{0, 0, 0}, {1, 0, 2}, {2, 0, 4}, {3, 0, 6}, {4, 0, 8}, {5, 0, 6}, {6, 0, 4}, {7, 0, 2}}},
        {"flat bottom with fractional rows",
         {4, 0.5f, 0, 4.5f, 8, 4.5f},
         10,
         6,
         {{1, 3, 4}, {2, 2, 5}, {3, 1, 6}, {4, 0, 7}}},
        // Crosses all four borders: edges advanced to row 0, clamped to the
        // columns, rows cut at the bottom.
        {"all four borders",
         {-4, -4, 12, -4, 4, 12},
         8,
         8,
         {{0, 0, 7}, {1, 0, 7}, {2, 0, 7}, {3, 0, 7}, {4, 0, 7}, {5, 0, 7}, {6, 1, 7}, {7, 1, 6}}},
    };
    ExpectCoverage(cases, [](RasterFrame& frame, const ScreenTriangle& t) {
        Draw(frame, t);
        return frame.Mask(kColor);
    });
}

TEST(FlatFill, DrawsNothingForDegenerateOrOffSurfaceTriangles) {
    const NamedTriangle degenerate[] = {
        {"x within 1e-6", {5, 1, 5.0000005f, 6, 5, 9}},
        {"y within 1e-6", {1, 5, 6, 5.0000005f, 9, 5}},
        {"just above row 0", {1, -9, 9, -5, 4, -0.5f}},
        {"just below the last row", {1, 16.5f, 9, 20, 4, 30}},
    };
    ExpectNothingDrawn(degenerate, Draw);
    ExpectNothingDrawn(kOffSurfaceTriangles, Draw);
}

// All three x lie inside the surface, so the rows take the unclamped path;
// the right edge's float drift asks for column 63 = W on the last row, one
// pixel past the row (here into its padding; past the memory when rows have
// none). The span must stop at column 62.
TEST(FlatFill, EdgeDriftNeverReachesColumnW) {
    ForEveryDepth(63, 58, [](RasterFrame& frame) {
        Draw(frame, {21, 23.6f, 62.98f, 23.6f, 62.9999695f, 57.01f});
        const std::vector<RowSpan> spans = frame.Spans();
        ASSERT_FALSE(spans.empty());
        EXPECT_EQ(spans.back(), (RowSpan{57, 62, 62}));
        ExpectWrittenPixelsHold(frame, frame.Mask(kColor));
    });
}

TEST(FlatFill, HalvesDrawnDirectlyShareTheRowRules) {
    RasterFrame frame(32, 10, 10);
    FillFlatBottom(0, 0, 8, 4, 0, 4, kColor, frame.surface);
    FillFlatTop(8, 4, 0, 4, 0, 8, kColor, frame.surface);
    EXPECT_EQ(frame.Spans(), (std::vector<RowSpan>{{0, 0, 0},
                                                   {1, 0, 2},
                                                   {2, 0, 4},
                                                   {3, 0, 6},
                                                   {4, 0, 8},
                                                   {5, 0, 6},
                                                   {6, 0, 4},
                                                   {7, 0, 2}}));
}

TEST(FlatFill, UnlockedSurfaceIsLeftAlone) {
    SelectPixelFormat(32);
    Surface surface;
    ASSERT_TRUE(surface.Create(8, 8, DDSCAPS_SYSTEMMEMORY, -1, false));
    DrawTriangle(0, 0, 7, 0, 3, 7, kColor, surface); // no pixels to write: must not crash
    ASSERT_TRUE(surface.Lock());
    EXPECT_EQ(surface.pixels[0], 0);
    surface.Unlock();
}

} // namespace
