// Triangles larger than the fillers' integer range: cut to the guard band in
// 2D and still drawn where they cover the surface.
#include "raster/GuardBandClip.h"
#include "SceneFixtures.h"
#include "raster/GouraudFill.h"
#include "raster/PerspectiveTexturedFill.h"
#include "raster/TexturedFill.h"
#include "raster/ZBuffer.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Corner = ScreenCorner<1>;

std::vector<std::vector<Corner>> Pieces(const Corner (&t)[3]) {
    std::vector<std::vector<Corner>> pieces;
    FillWithinGuardBand(t, [&](const Corner& a, const Corner& b, const Corner& c) {
        pieces.push_back({a, b, c});
    });
    return pieces;
}

double Area(const std::vector<Corner>& t) {
    return std::fabs((double(t[1].x) - t[0].x) * (double(t[2].y) - t[0].y) -
                     (double(t[2].x) - t[0].x) * (double(t[1].y) - t[0].y)) /
           2;
}

TEST(GuardBandClip, TrianglesWithinTheBandAreFilledAsTheyAre) {
    const Corner t[3] = {{-8191, -8191, {1}}, {8191, 0, {2}}, {0, 8191, {3}}};
    const auto pieces = Pieces(t);
    ASSERT_EQ(pieces.size(), 1u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pieces[0][k].x, t[k].x);
        EXPECT_EQ(pieces[0][k].y, t[k].y);
        EXPECT_EQ(pieces[0][k].a[0], t[k].a[0]);
    }
}

TEST(GuardBandClip, CutsInterpolateTheAttributesAlongTheCutEdges) {
    // Only A lies beyond x = -8191, and both of its edges cross that side half
    // way: the quadrilateral (-8191, 0) (0, 0) (0, 100) (-8191, 50) is left,
    // with the attribute half way along each cut edge.
    const Corner t[3] = {{-16382, 0, {0}}, {0, 0, {100}}, {0, 100, {50}}};
    const auto pieces = Pieces(t);
    ASSERT_EQ(pieces.size(), 2u);
    struct Want {
        float x, y, a;
    } want[] = {{-8191, 0, 50}, {0, 0, 100}, {0, 100, 50}, {-8191, 50, 25}};
    for (const Want& w : want) {
        int found = 0;
        for (const auto& piece : pieces)
            for (const Corner& c : piece)
                if (c.x == w.x && c.y == w.y) {
                    EXPECT_FLOAT_EQ(c.a[0], w.a) << w.x << ", " << w.y;
                    ++found;
                }
        EXPECT_GE(found, 1) << w.x << ", " << w.y;
    }
    // Every piece is a corner of the band's part: no overlap, nothing missing.
    EXPECT_DOUBLE_EQ(Area(pieces[0]) + Area(pieces[1]), 8191.0 * 75);
}

TEST(GuardBandClip, CornersThatAreNotFiniteFillNothing) {
    const Corner t[3] = {{0, 0, {0}}, {INFINITY, 0, {0}}, {0, 100, {0}}};
    EXPECT_TRUE(Pieces(t).empty());
}

// Each filler of the integer skeleton with one colour (or one texel)
// throughout, so only coverage counts. The flat filler works in floating
// point and never had the range limit.
struct Filler {
    const char* name;
    std::function<void(const ScreenTriangle&, Surface&, const TexelRows&)> draw;
};

const Filler kFillers[] = {
    {"DrawGouraudTriangle",
     [](const ScreenTriangle& t, Surface& s, const TexelRows&) {
         DrawGouraudTriangle(t.x0, t.y0, 0x7F3F1F, t.x1, t.y1, 0x7F3F1F, t.x2, t.y2, 0x7F3F1F, s);
     }},
    {"DrawTexturedTriangle",
     [](const ScreenTriangle& t, Surface& s, const TexelRows& tex) {
         DrawTexturedTriangle(t.x0, t.y0, 0, 0, t.x1, t.y1, 1, 0, t.x2, t.y2, 0, 1, 0xFFFFFF, s,
                              tex);
     }},
    {"DrawGouraudTexturedTriangle",
     [](const ScreenTriangle& t, Surface& s, const TexelRows& tex) {
         DrawGouraudTexturedTriangle(t.x0, t.y0, 0xFFFFFF, 0, 0, t.x1, t.y1, 0xFFFFFF, 1, 0, t.x2,
                                     t.y2, 0xFFFFFF, 0, 1, s, tex);
     }},
    {"DrawTexturedTriangleZ",
     [](const ScreenTriangle& t, Surface& s, const TexelRows& tex) {
         zBuffer.Clear();
         DrawTexturedTriangleZ(t.x0, t.y0, 5, 0, 0, t.x1, t.y1, 5, 1, 0, t.x2, t.y2, 5, 0, 1,
                               0xFFFFFF, s, tex);
     }},
    {"DrawTexturedTrianglePerspective",
     [](const ScreenTriangle& t, Surface& s, const TexelRows& tex) {
         DrawTexturedTrianglePerspective(t.x0, t.y0, 5, 0, 0, t.x1, t.y1, 5, 1, 0, t.x2, t.y2, 5, 0,
                                         1, 0xFFFFFF, s, tex);
     }},
    {"DrawGouraudTexturedTrianglePerspective",
     [](const ScreenTriangle& t, Surface& s, const TexelRows& tex) {
         DrawGouraudTexturedTrianglePerspective(t.x0, t.y0, 5, 0xFFFFFF, 0, 0, t.x1, t.y1, 5,
                                                0xFFFFFF, 1, 0, t.x2, t.y2, 5, 0xFFFFFF, 0, 1, s,
                                                tex);
     }},
    {"DrawTexturedTriangleZPerspective",
     [](const ScreenTriangle& t, Surface& s, const TexelRows& tex) {
         zBuffer.Clear();
         DrawTexturedTriangleZPerspective(t.x0, t.y0, 5, 0, 0, t.x1, t.y1, 5, 1, 0, t.x2, t.y2, 5,
                                          0, 1, 0xFFFFFF, s, tex);
     }},
};

// A triangle whose corners lie far beyond the range, and the same triangle
// cut by hand to the surface. The corner case's long edge x + y = 40 meets
// whole pixels on every row, so both forms walk the very same edge.
struct LargeCase {
    const char* name;
    ScreenTriangle large;
    std::vector<ScreenTriangle> cutByHand;
};

const LargeCase kLargeCases[] = {
    {"top-left corner of the surface",
     {-100000, 100040, 100040, -100000, -100000, -100000},
     {{0, 0, 40, 0, 0, 40}}},
    {"band across the surface",
     {-50000, 10, 50000, 10, 0, 100010},
     // rows 10 ... 47 of a 64-wide surface: the whole width
     {{0, 10, 64, 10, 0, 48}, {64, 10, 64, 48, 0, 48}}},
};

TEST(GuardBandClip, ALargeTriangleDrawsTheSamePixelsAsItsPartCutByHand) {
    for (const LargeCase& c : kLargeCases) {
        SCOPED_TRACE(c.name);
        for (const Filler& filler : kFillers) {
            SCOPED_TRACE(filler.name);
            ForEveryDepth(64, 48, [&](RasterFrame& large) {
                // A 4 x 4 texture of one grey texel in the screen format.
                const uint32_t grey = PackColor(0x80, 0x80, 0x80);
                std::vector<uint8_t> texels;
                for (int i = 0; i < 16; ++i)
                    for (int32_t b = 0; b < large.bytes; ++b)
                        texels.push_back(uint8_t(grey >> (8 * b)));
                const uint8_t* rows[4];
                for (int i = 0; i < 4; ++i)
                    rows[i] = texels.data() + 4 * i * large.bytes;
                const TexelRows texture{rows, 4, 4};
                ASSERT_TRUE(zBuffer.Create(64, 48));

                RasterFrame byHand(Display::pixelBits, 64, 48);
                ASSERT_TRUE(byHand.ok);
                filler.draw(c.large, large.surface, texture);
                for (const ScreenTriangle& piece : c.cutByHand)
                    filler.draw(piece, byHand.surface, texture);
                EXPECT_FALSE(large.Spans().empty());
                EXPECT_EQ(large.Spans(), byHand.Spans());
                for (const RowSpan& span : byHand.Spans())
                    for (int32_t x = span.first; x <= span.last; ++x)
                        ASSERT_EQ(large.Pixel(x, span.y), byHand.Pixel(x, span.y)) << span;
            });
        }
    }
    zBuffer.Destroy();
}

// Through the whole pipeline: a floor one unit below the sample camera,
// reaching 100 000 units to either side and ahead, projects to corners tens
// of millions of pixels apart, and still fills everything below the horizon.
TEST(GuardBandClip, AFloorSpanningAHundredThousandUnitsDrawsBelowTheHorizon) {
    RasterFrame frame(32, 800, 600);
    ASSERT_TRUE(frame.ok);
    Material material;
    material.shading = SHADE_GOURAUD;
    RenderPolygon floor;
    floor.state = POLY_ACTIVE;
    floor.material = &material;
    const Vector4 corners[3] = {{-100000, -1, -2, 1}, {100000, -1, -2, 1}, {0, -1, 100000, 1}};
    for (int k = 0; k < 3; ++k) {
        floor.vertices[k].position = corners[k];
        floor.litColors[k] = PackColor(0, 200, 0);
    }
    Camera camera = SampleCamera();
    RenderList list;
    list.Add(floor);
    list.WorldToCamera(camera);
    list.CameraToScreen(camera);
    list.Draw(frame.surface);
    // The far corner lands on the horizon at (399.5, 299.5); one row below
    // it the floor is already 100 000 pixels wide.
    std::vector<RowSpan> want;
    for (int32_t y = 300; y < 600; ++y)
        want.push_back({y, 0, 799});
    std::vector<RowSpan> spans = frame.Spans();
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.front().y, 299); // the apex row holds a few pixels
    spans.erase(spans.begin());
    EXPECT_EQ(spans, want);
}

} // namespace
