// Randomised property of every triangle filler: whatever floats it is given
// (huge, tiny, NaN, infinite, just inside a border), it writes only pixels of
// the surface, never a row's padding, and only inside the triangle's
// bounding box.
#include "raster/ZBuffer.h"

#include "RandomTriangles.h"
#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Written pixels outside the triangle's box, widened by the slack; a box
// with an infinite or NaN side allows anything on the surface.
int32_t WritesOutsideBox(const RasterFrame& frame, const RandomTriangle& t, int32_t slack) {
    const float left = std::floor(std::fmin(t.x[0], std::fmin(t.x[1], t.x[2]))) - slack;
    const float right = std::ceil(std::fmax(t.x[0], std::fmax(t.x[1], t.x[2]))) + slack;
    const float top = std::floor(std::fmin(t.y[0], std::fmin(t.y[1], t.y[2])));
    const float bottom = std::ceil(std::fmax(t.y[0], std::fmax(t.y[1], t.y[2])));
    for (float side : {left, right, top, bottom})
        if (!std::isfinite(side))
            return 0;
    int32_t outside = 0;
    for (const RowSpan& span : frame.Spans())
        for (int32_t x = span.first; x <= span.last; ++x)
            if (float(x) < left || float(x) > right || float(span.y) < top ||
                float(span.y) > bottom)
                ++outside;
    return outside;
}

TEST(FillerBounds, NoFillerWritesOutsideSurfaceOrBoundingBox) {
    constexpr int32_t kWidth = 37, kHeight = 23; // rows padded at every depth
    const std::pair<int32_t, int32_t> depthSizes[] = {{kWidth, kHeight}, {20, 9}, {50, 30}};
    for (int32_t bits : kAllDepths) {
        RasterFrame frame(bits, kWidth, kHeight);
        ASSERT_TRUE(frame.ok);
        std::vector<uint8_t> texels(size_t(16 * 8 * frame.bytes), 0x3C);
        std::vector<const uint8_t*> rows;
        for (int32_t y = 0; y < 8; ++y)
            rows.push_back(texels.data() + y * 16 * frame.bytes);
        const TexelRows texture{rows.data(), 16, 8};

        for (const Filler& filler : kFillers) {
            TriangleSource source(uint32_t(bits) * 7919u);
            for (int32_t i = 0; i < 3000; ++i) {
                const auto& depth = depthSizes[i % 3];
                ASSERT_TRUE(zBuffer.Create(depth.first, depth.second));
                zBuffer.Clear();
                frame.Reset();
                RandomTriangle t = source.Next(kWidth, kHeight);
                filler.draw(t, frame.surface, texture, RowBand{});
                ASSERT_TRUE(frame.PaddingUntouched())
                    << filler.name << " at " << bits << " bits, triangle " << i;
                ASSERT_EQ(WritesOutsideBox(frame, t, filler.columnSlack), 0)
                    << filler.name << " at " << bits << " bits, triangle " << i << ": (" << t.x[0]
                    << ", " << t.y[0] << ") (" << t.x[1] << ", " << t.y[1] << ") (" << t.x[2]
                    << ", " << t.y[2] << ")";
            }
        }
    }
    zBuffer.Destroy();
}

} // namespace
