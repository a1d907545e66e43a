// Perspective-correct texturing: a floor receding from the camera must show
// every pixel's texel within one of the texel its ray really hits, in all
// three textured fillers at every depth; the depth test compares 1/z.
#include "raster/PerspectiveTexturedFill.h"
#include "model/MeshPolygon.h"
#include "model/Texture.h"
#include "raster/TexturedFill.h"
#include "raster/ZBuffer.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A camera at the origin looking along +z; a camera-space point (x, y, z)
// lands on pixel (80 + 80 x / z, 30 - 80 y / z) of a 160 x 64 frame.
struct Point {
    float x, y, z;
    float sx() const { return 80 + 80 * x / z; }
    float sy() const { return 30 - 80 * y / z; }
};

// A texture whose texel (c, r) says where it is in its colour, in levels of
// 16 that survive modulation by white and storage at any depth: red holds
// c / 2, green r / 2, blue the low bits of both, each level l as 16 l + 8.
class WhereTexture {
  public:
    static constexpr int32_t kSize = 32;
    WhereTexture() : bytes(BytesPerPixel(false)) {
        texels.resize(size_t(kSize * kSize * bytes));
        auto level = [](int32_t l) { return 16 * l + 8; };
        for (int32_t r = 0; r < kSize; ++r) {
            rowTable.push_back(texels.data() + r * kSize * bytes);
            for (int32_t c = 0; c < kSize; ++c) {
                const uint32_t texel =
                    PackColor(level(c / 2), level(r / 2), level(2 * (c % 2) + r % 2));
                for (int32_t i = 0; i < bytes; ++i)
                    texels[size_t((r * kSize + c) * bytes + i)] = uint8_t(texel >> (8 * i));
            }
        }
        rows = {rowTable.data(), kSize, kSize};
    }
    static void Decode(uint32_t pixel, int32_t& c, int32_t& r) {
        int32_t red, green, blue;
        UnpackColor(pixel, red, green, blue);
        c = 2 * (red >> 4) + (blue >> 5);
        r = 2 * (green >> 4) + ((blue >> 4) & 1);
    }
    TexelRows rows;
    const std::vector<uint8_t*>& RowTable() const { return rowTable; }

  private:
    int32_t bytes;
    std::vector<uint8_t> texels;
    std::vector<uint8_t*> rowTable;
};

// A vertex: where it is in camera space and the texture coordinate naming
// texel t (0 ... 31) of the 32-texel texture, (t + 1) / 32.
struct FloorVertex {
    Point p;
    float u, v;
};
float Coordinate(float texel) {
    return (texel + 1) / 32;
}

// The floor y = -1 from x = -2 to 2 and z = 2 to 8: texel column 0 on its
// left edge and 31 on its right, row 0 nearest and 31 farthest. On screen a
// trapezoid from row 40 (far) to row 70 (near, below the frame), in two
// triangles.
const FloorVertex kNearLeft{{-2, -1, 2}, Coordinate(0), Coordinate(0)};
const FloorVertex kNearRight{{2, -1, 2}, Coordinate(31), Coordinate(0)};
const FloorVertex kFarRight{{2, -1, 8}, Coordinate(31), Coordinate(31)};
const FloorVertex kFarLeft{{-2, -1, 8}, Coordinate(0), Coordinate(31)};
const FloorVertex kFloor[2][3] = {{kNearLeft, kNearRight, kFarRight},
                                  {kNearLeft, kFarRight, kFarLeft}};

// The texel the ray through pixel (px, py) hits on the floor, unrounded.
void ExactTexel(int32_t px, int32_t py, double& column, double& row) {
    const double z = 80.0 / (py - 30);
    const double x = (px - 80) * z / 80;
    column = (x + 2) / 4 * 31;
    row = (z - 2) / 6 * 31;
}

enum class Filler { kTextured, kGouraudTextured, kDepthTested };
const Filler kFillers[] = {Filler::kTextured, Filler::kGouraudTextured, Filler::kDepthTested};
const char* Name(Filler f) {
    return f == Filler::kTextured          ? "textured"
           : f == Filler::kGouraudTextured ? "Gouraud"
                                           : "depth";
}

void DrawFloor(Filler filler, bool perspective, Surface& s, const TexelRows& t) {
    const uint32_t white = PackColor(255, 255, 255);
    for (const auto& tri : kFloor) {
        const FloorVertex &a = tri[0], &b = tri[1], &c = tri[2];
        const float ax = a.p.sx(), ay = a.p.sy(), bx = b.p.sx(), by = b.p.sy(), cx = c.p.sx(),
                    cy = c.p.sy();
        if (!perspective && filler == Filler::kTextured)
            DrawTexturedTriangle(ax, ay, a.u, a.v, bx, by, b.u, b.v, cx, cy, c.u, c.v, white, s, t);
        else if (!perspective && filler == Filler::kGouraudTextured)
            DrawGouraudTexturedTriangle(ax, ay, white, a.u, a.v, bx, by, white, b.u, b.v, cx, cy,
                                        white, c.u, c.v, s, t);
        else if (!perspective)
            DrawTexturedTriangleZ(ax, ay, a.p.z, a.u, a.v, bx, by, b.p.z, b.u, b.v, cx, cy, c.p.z,
                                  c.u, c.v, white, s, t);
        else if (filler == Filler::kTextured)
            DrawTexturedTrianglePerspective(ax, ay, a.p.z, a.u, a.v, bx, by, b.p.z, b.u, b.v, cx,
                                            cy, c.p.z, c.u, c.v, white, s, t);
        else if (filler == Filler::kGouraudTextured)
            DrawGouraudTexturedTrianglePerspective(ax, ay, a.p.z, white, a.u, a.v, bx, by, b.p.z,
                                                   white, b.u, b.v, cx, cy, c.p.z, white, c.u, c.v,
                                                   s, t);
        else
            DrawTexturedTriangleZPerspective(ax, ay, a.p.z, a.u, a.v, bx, by, b.p.z, b.u, b.v, cx,
                                             cy, c.p.z, c.u, c.v, white, s, t);
    }
}

// Pixels of the floor whose texel is more than one texel from the exact one.
struct Misses {
    int32_t pixels = 0, wrong = 0;
};
Misses CountMisses(const RasterFrame& frame) {
    Misses m;
    for (const RowSpan& span : frame.Spans()) {
        for (int32_t px = span.first; px <= span.last; ++px) {
            double column, row;
            ExactTexel(px, span.y, column, row);
            // A pixel on the border may lie a little outside the floor; its
            // texel is then the floor's last one.
            const double wantC = std::clamp(std::round(column), 0.0, 31.0);
            const double wantR = std::clamp(std::round(row), 0.0, 31.0);
            int32_t c, r;
            WhereTexture::Decode(frame.Pixel(px, span.y), c, r);
            ++m.pixels;
            if (std::fabs(c - wantC) > 1 || std::fabs(r - wantR) > 1)
                ++m.wrong;
        }
    }
    return m;
}

class PerspectiveTexturedFill : public testing::Test {
  protected:
    void SetUp() override { zBuffer.Destroy(); }
    void TearDown() override { zBuffer.Destroy(); }
};

TEST_F(PerspectiveTexturedFill, EveryPixelOfARecedingFloorShowsItsTexelWithinOne) {
    for (Filler filler : kFillers) {
        SCOPED_TRACE(Name(filler));
        ForEveryDepth(160, 64, [&](RasterFrame& frame) {
            WhereTexture texture;
            ASSERT_TRUE(zBuffer.Create(160, 64));
            zBuffer.Clear();
            DrawFloor(filler, true, frame.surface, texture.rows);
            const Misses m = CountMisses(frame);
            // Rows 40 ... 63 of the trapezoid, 40 to 132 pixels wide.
            EXPECT_GT(m.pixels, 2000);
            EXPECT_EQ(m.wrong, 0);
            EXPECT_TRUE(frame.PaddingUntouched());
        });
    }
}

// The same floor drawn affine misplaces a large share of its pixels: the
// check above is one the affine fillers fail.
TEST_F(PerspectiveTexturedFill, TheAffineFillersMisplaceMuchOfTheSameFloor) {
    for (Filler filler : kFillers) {
        SCOPED_TRACE(Name(filler));
        RasterFrame frame(32, 160, 64);
        WhereTexture texture;
        ASSERT_TRUE(zBuffer.Create(160, 64));
        zBuffer.Clear();
        DrawFloor(filler, false, frame.surface, texture.rows);
        const Misses m = CountMisses(frame);
        EXPECT_GT(m.wrong, m.pixels / 4);
    }
}

TEST_F(PerspectiveTexturedFill, SpansOnlyEverCoverTheAffineFillersPixels) {
    for (Filler filler : kFillers) {
        SCOPED_TRACE(Name(filler));
        RasterFrame affine(16, 160, 64), perspective(16, 160, 64);
        WhereTexture texture;
        ASSERT_TRUE(zBuffer.Create(160, 64));
        zBuffer.Clear();
        DrawFloor(filler, false, affine.surface, texture.rows);
        zBuffer.Clear();
        DrawFloor(filler, true, perspective.surface, texture.rows);
        EXPECT_EQ(perspective.Spans(), affine.Spans());
    }
}

// A wall at z = 4 and a panel from z = 2 to 8 through it meet where the
// panel reaches z = 4: column 120. With 1/z in the depth buffer the panel
// shows left of that column and the wall right of it (an affine depth
// would put the meeting line at column 100).
TEST_F(PerspectiveTexturedFill, IntersectingPolygonsMeetAlongTheirTrueLine) {
    RasterFrame frame(32, 160, 64);
    ASSERT_TRUE(zBuffer.Create(160, 64));
    zBuffer.Clear();
    const uint32_t red = PackColor(255, 0, 0), blue = PackColor(0, 0, 255);
    const uint8_t* redRow[1] = {reinterpret_cast<const uint8_t*>(&red)};
    const uint8_t* blueRow[1] = {reinterpret_cast<const uint8_t*>(&blue)};
    const TexelRows wallTexture{redRow, 1, 1}, panelTexture{blueRow, 1, 1};
    auto quad = [&](const Point(&q)[4], const TexelRows& t) {
        for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            const Point &a = q[tri[0]], &b = q[tri[1]], &c = q[tri[2]];
            DrawTexturedTriangleZPerspective(a.sx(), a.sy(), a.z, 1, 1, b.sx(), b.sy(), b.z, 1, 1,
                                             c.sx(), c.sy(), c.z, 1, 1, 0xFFFFFF, frame.surface, t);
        }
    };
    const Point wall[4] = {{-2, -1, 4}, {3.5f, -1, 4}, {3.5f, 1, 4}, {-2, 1, 4}};
    const Point panel[4] = {{0, -1, 2}, {6, -1, 8}, {6, 1, 8}, {0, 1, 2}};
    quad(wall, wallTexture);
    quad(panel, panelTexture);
    const uint32_t shownRed = frame.Pixel(45, 30), shownBlue = frame.Pixel(85, 30);
    EXPECT_NE(shownRed, shownBlue);
    for (int32_t y : {15, 30, 45})
        for (int32_t x = 80; x < 150; ++x)
            if (x != 120) {
                EXPECT_EQ(frame.Pixel(x, y), x < 120 ? shownBlue : shownRed) << x << ", " << y;
            }
    // The entries hold 2^24 / z below all ones: the wall's 1/4.
    EXPECT_EQ(zBuffer.buffer[30 * 160 + 130], PerspectiveDepthKey(4));
    EXPECT_EQ(PerspectiveDepthKey(4), 0xFFFFFFFFu - (1u << 22));
}

// The render list's switch hands every textured polygon to the
// perspective-correct fillers; off, it draws exactly as the affine ones.
TEST_F(PerspectiveTexturedFill, TheRenderListSwitchChoosesTheFillers) {
    for (Filler filler : kFillers) {
        SCOPED_TRACE(Name(filler));
        for (bool perspective : {false, true}) {
            RasterFrame direct(32, 160, 64), listed(32, 160, 64);
            WhereTexture where;
            Texture texture; // the list draws a material's Texture
            texture.width = texture.height = WhereTexture::kSize;
            texture.rows = where.RowTable();
            Material material;
            material.shading = filler == Filler::kGouraudTextured ? SHADE_GOURAUD : SHADE_FLAT;
            material.texture = &texture;
            if (filler == Filler::kDepthTested) {
                ASSERT_TRUE(zBuffer.Create(160, 64));
                zBuffer.Clear();
            } else {
                zBuffer.Destroy();
            }
            DrawFloor(filler, perspective, direct.surface, where.rows);

            RenderList list;
            list.perspectiveTexturing = perspective;
            for (const auto& tri : kFloor) {
                RenderPolygon p;
                p.state = POLY_ACTIVE;
                p.material = &material;
                for (int k = 0; k < 3; ++k) {
                    p.vertices[k].position =
                        Vector4(tri[k].p.sx(), tri[k].p.sy(), tri[k].p.z, 1); // projected
                    p.vertices[k].texCoord = TexCoord(tri[k].u, tri[k].v);
                    p.litColors[k] = PackColor(255, 255, 255);
                }
                list.Add(p);
            }
            if (filler == Filler::kDepthTested)
                zBuffer.Clear();
            list.Draw(listed.surface);
            ASSERT_FALSE(direct.Spans().empty());
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 160; ++x)
                    ASSERT_EQ(listed.Pixel(x, y), direct.Pixel(x, y)) << x << ", " << y;
        }
    }
}

} // namespace
