// Randomised property of every triangle filler: whatever floats it is given
// (huge, tiny, NaN, infinite, just inside a border), it writes only pixels of
// the surface, never a row's padding, and only inside the triangle's
// bounding box.
#include "raster/FlatFill.h"
#include "raster/GouraudFill.h"
#include "raster/PerspectiveTexturedFill.h"
#include "raster/TexturedFill.h"
#include "raster/ZBuffer.h"

#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

struct RandomTriangle {
    float x[3], y[3], z[3], u[3], v[3];
    uint32_t c[3];
};

class TriangleSource {
  public:
    explicit TriangleSource(uint32_t seed) : rng(seed) {}

    RandomTriangle Next(int32_t width, int32_t height) {
        RandomTriangle t;
        for (int i = 0; i < 3; ++i) {
            t.x[i] = Coordinate(float(width));
            t.y[i] = Coordinate(float(height));
            t.z[i] = Coordinate(100.0f);
            t.u[i] = Coordinate(2.0f);
            t.v[i] = Coordinate(2.0f);
            t.c[i] = uint32_t(rng());
        }
        return t;
    }

  private:
    float Coordinate(float extent) {
        const float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::max(),
                                 -1e30f,
                                 1e6f,
                                 -8191.9f,
                                 1e-39f, // a denormal: its reciprocal is infinite
                                 9000.0f,
                                 0.0f,
                                 extent};
        const int kind = int(rng() % 20);
        std::uniform_real_distribution<float> around(-0.5f * extent, 1.5f * extent);
        std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
        if (kind == 0)
            return special[rng() % (sizeof special / sizeof special[0])];
        if (kind <= 3) // within a few hundredths of a border
            return (rng() % 2 ? extent : 0.0f) + jitter(rng);
        if (kind == 4)
            return std::uniform_real_distribution<float>(-4000, 4000)(rng);
        if (kind == 5) // whole pixels
            return std::round(around(rng));
        return around(rng);
    }

    std::mt19937 rng;
};

struct Filler {
    const char* name;
    int32_t columnSlack; // float edge walkers may drift one column out
    std::function<void(RandomTriangle&, Surface&, const TexelRows&)> draw;
};

const Filler kFillers[] = {
    {"DrawTriangle", 1,
     [](RandomTriangle& t, Surface& s, const TexelRows&) {
         DrawTriangle(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], t.c[0], s);
     }},
    {"FillFlatBottom", 1,
     [](RandomTriangle& t, Surface& s, const TexelRows&) {
         t.y[2] = t.y[1];
         FillFlatBottom(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], t.c[0], s);
     }},
    {"FillFlatTop", 1,
     [](RandomTriangle& t, Surface& s, const TexelRows&) {
         t.y[1] = t.y[0];
         FillFlatTop(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], t.c[0], s);
     }},
    {"DrawGouraudTriangle", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows&) {
         DrawGouraudTriangle(t.x[0], t.y[0], t.c[0], t.x[1], t.y[1], t.c[1], t.x[2], t.y[2], t.c[2],
                             s);
     }},
    {"DrawTexturedTriangle", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex) {
         DrawTexturedTriangle(t.x[0], t.y[0], t.u[0], t.v[0], t.x[1], t.y[1], t.u[1], t.v[1],
                              t.x[2], t.y[2], t.u[2], t.v[2], t.c[0], s, tex);
     }},
    {"DrawGouraudTexturedTriangle", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex) {
         DrawGouraudTexturedTriangle(t.x[0], t.y[0], t.c[0], t.u[0], t.v[0], t.x[1], t.y[1], t.c[1],
                                     t.u[1], t.v[1], t.x[2], t.y[2], t.c[2], t.u[2], t.v[2], s,
                                     tex);
     }},
    {"DrawTexturedTriangleZ", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex) {
         DrawTexturedTriangleZ(t.x[0], t.y[0], t.z[0], t.u[0], t.v[0], t.x[1], t.y[1], t.z[1],
                               t.u[1], t.v[1], t.x[2], t.y[2], t.z[2], t.u[2], t.v[2], t.c[0], s,
                               tex);
     }},
    {"DrawTexturedTrianglePerspective", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex) {
         DrawTexturedTrianglePerspective(t.x[0], t.y[0], t.z[0], t.u[0], t.v[0], t.x[1], t.y[1],
                                         t.z[1], t.u[1], t.v[1], t.x[2], t.y[2], t.z[2], t.u[2],
                                         t.v[2], t.c[0], s, tex);
     }},
    {"DrawGouraudTexturedTrianglePerspective", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex) {
         DrawGouraudTexturedTrianglePerspective(
             t.x[0], t.y[0], t.z[0], t.c[0], t.u[0], t.v[0], t.x[1], t.y[1], t.z[1], t.c[1], t.u[1],
             t.v[1], t.x[2], t.y[2], t.z[2], t.c[2], t.u[2], t.v[2], s, tex);
     }},
    {"DrawTexturedTriangleZPerspective", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex) {
         DrawTexturedTriangleZPerspective(t.x[0], t.y[0], t.z[0], t.u[0], t.v[0], t.x[1], t.y[1],
                                          t.z[1], t.u[1], t.v[1], t.x[2], t.y[2], t.z[2], t.u[2],
                                          t.v[2], t.c[0], s, tex);
     }},
};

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
                filler.draw(t, frame.surface, texture);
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
