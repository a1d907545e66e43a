// Cutting camera-space triangles at the near plane, checked against values
// worked by hand with the sample camera (camera z = world z + 4, near 1).
#include "SceneFixtures.h"
#include "display/PixelFormat.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Corner {
    float x, y, z; // camera space
    float u, v;
    int32_t r, g, b; // lit colour (Gouraud)
};

RenderPolygon Triangle(const Corner (&c)[3], Material* material) {
    RenderPolygon p;
    p.state = POLY_ACTIVE;
    p.material = material;
    for (int k = 0; k < 3; ++k) {
        // World space: the sample camera looks from z = -4.
        p.vertices[k].position = Vector4(c[k].x, c[k].y, c[k].z - 4, 1);
        p.vertices[k].texCoord = TexCoord(c[k].u, c[k].v);
        p.litColors[k] = PackColor(c[k].r, c[k].g, c[k].b);
    }
    return p;
}

void ExpectCorners(const RenderPolygon& p, const Corner (&want)[3], bool colours) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Vertex& v = p.vertices[k];
        EXPECT_NEAR(v.position.x, want[k].x, 1e-6);
        EXPECT_NEAR(v.position.y, want[k].y, 1e-6);
        EXPECT_NEAR(v.position.z, want[k].z, 1e-6);
        EXPECT_NEAR(v.texCoord.u, want[k].u, 1e-6);
        EXPECT_NEAR(v.texCoord.v, want[k].v, 1e-6);
        if (colours) {
            EXPECT_EQ(p.litColors[k], PackColor(want[k].r, want[k].g, want[k].b));
        }
    }
}

class NearPlaneClip : public ::testing::Test {
  protected:
    void SetUp() override {
        SelectPixelFormat(32);
        gouraud.shading = SHADE_GOURAUD;
        flat.shading = SHADE_FLAT;
    }
    Camera camera = SampleCamera();
    Material gouraud, flat;
};

// A red, B blue and behind the eye, C green.
const Corner kA{0, 0, 3, 0, 0, 255, 0, 0};
const Corner kBehind{2, 0, -1, 1, 0, 0, 0, 255};
const Corner kC{0, 2, 3, 0, 1, 0, 255, 0};

TEST_F(NearPlaneClip, OneCornerNearerGivesTwoTrianglesCutHalfWayAlongItsEdges) {
    RenderList list;
    list.Add(Triangle({kA, kBehind, kC}, &gouraud));
    list.WorldToCamera(camera);
    ASSERT_EQ(list.count, 2);
    // A-B and C-B both cross z = 1 half way: (1, 0, 1) and (1, 1, 1), the
    // texture coordinates and colours half way too (127.5 rounds up).
    const Corner ab{1, 0, 1, 0.5f, 0, 128, 0, 128};
    const Corner cb{1, 1, 1, 0.5f, 0.5f, 0, 128, 128};
    ExpectCorners(list.polygons[0], {kA, ab, cb}, true);
    ExpectCorners(list.polygons[1], {kA, cb, kC}, true);
    EXPECT_FLOAT_EQ(list.polygons[0].depth, 5); // 3 + 1 + 1
    EXPECT_FLOAT_EQ(list.polygons[1].depth, 7); // 3 + 1 + 3
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list.polygons[i].state, POLY_ACTIVE);
        EXPECT_EQ(list.polygons[i].material, &gouraud);
    }
}

TEST_F(NearPlaneClip, TwoCornersNearerGiveOneTriangle) {
    // A stays; A-B is cut half way, A-C (z 3 to -3) a third of the way.
    const Corner far{0, 4, -3, 0, 1, 0, 255, 0};
    RenderList list;
    list.Add(Triangle({kA, kBehind, far}, &gouraud));
    list.WorldToCamera(camera);
    ASSERT_EQ(list.count, 1);
    const Corner ab{1, 0, 1, 0.5f, 0, 128, 0, 128};
    const Corner ac{0, 4.0f / 3, 1, 0, 1.0f / 3, 170, 85, 0};
    ExpectCorners(list.polygons[0], {kA, ab, ac}, true);
    EXPECT_FLOAT_EQ(list.polygons[0].depth, 5);
    EXPECT_EQ(list.polygons[0].state, POLY_ACTIVE);
}

TEST_F(NearPlaneClip, AFlatPolygonKeepsItsOneColourInEveryPiece) {
    RenderList list;
    RenderPolygon p = Triangle({kA, kBehind, kC}, &flat);
    p.litColors[1] = p.litColors[2] = 0x123456; // not colours of a flat polygon
    list.Add(p);
    list.WorldToCamera(camera);
    ASSERT_EQ(list.count, 2);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(list.polygons[i].litColors[k], p.litColors[k]);
}

TEST_F(NearPlaneClip, WhollyNearerOrUnknownDepthsAreDroppedAndFarOnesKept) {
    struct Case {
        float z0, z1, z2;
        bool dropped;
    } cases[] = {
        {0.5f, 0.5f, 0.5f, true}, // in front of the eye but nearer than the plane
        {-2, -3, 0.999f, true},   {NAN, 3, 3, true},
        {1, 1, 1, false}, // on the plane counts as beyond it
        {1, 5, 9, false},
    };
    for (const Case& c : cases) {
        RenderList list;
        Corner a = kA, b = kBehind, d = kC;
        a.z = c.z0, b.z = c.z1, d.z = c.z2;
        list.Add(Triangle({a, b, d}, &gouraud));
        list.WorldToCamera(camera);
        ASSERT_EQ(list.count, 1) << c.z0;
        EXPECT_EQ((list.polygons[0].state & POLY_CLIPPED) != 0, c.dropped) << c.z0;
        if (!c.dropped)
            ExpectCorners(list.polygons[0], {a, b, d}, true);
    }
}

TEST_F(NearPlaneClip, TheListGrowsForTheSecondPiecesAndNotAgainOnceGrown) {
    // A full list of 64 polygons, each cut into two: 128 records.
    RenderList list;
    auto fill = [&] {
        list.Reset();
        for (int i = 0; i < RENDER_LIST_GROWTH; ++i) {
            Corner a = kA, b = kBehind, c = kC;
            a.x += float(i), b.x += float(i), c.x += float(i);
            list.Add(Triangle({a, b, c}, &gouraud));
        }
        list.WorldToCamera(camera);
    };
    fill();
    ASSERT_EQ(list.count, 2 * RENDER_LIST_GROWTH);
    EXPECT_EQ(list.capacity, 2 * RENDER_LIST_GROWTH);
    for (int i = 0; i < RENDER_LIST_GROWTH; ++i) {
        // Each polygon's first piece stays in its slot, its second is appended
        // in the same order.
        EXPECT_FLOAT_EQ(list.polygons[i].vertices[1].position.x, i + 1.0f) << i;
        EXPECT_FLOAT_EQ(list.polygons[i].vertices[2].position.y, 1.0f) << i;
        const RenderPolygon& second = list.polygons[RENDER_LIST_GROWTH + i];
        EXPECT_FLOAT_EQ(second.vertices[0].position.x, float(i)) << i;
        EXPECT_FLOAT_EQ(second.vertices[2].position.y, 2.0f) << i;
        EXPECT_FLOAT_EQ(second.depth, 7) << i;
    }
    // The next frame fits: the records stay where they are.
    const RenderPolygon* records = list.polygons;
    fill();
    EXPECT_EQ(list.count, 2 * RENDER_LIST_GROWTH);
    EXPECT_EQ(list.capacity, 2 * RENDER_LIST_GROWTH);
    EXPECT_EQ(list.polygons, records);
}

TEST_F(NearPlaneClip, TheCutPiecesProjectToFiniteScreenPoints) {
    RenderList list;
    list.Add(Triangle({kA, kBehind, kC}, &gouraud));
    list.WorldToCamera(camera);
    list.CameraToScreen(camera);
    // (1, 0, 1) lands at x = 399.5 + 1198.5 = 1598, on the view axis's row.
    EXPECT_FLOAT_EQ(list.polygons[0].vertices[1].position.x, 1598.0f);
    EXPECT_FLOAT_EQ(list.polygons[0].vertices[1].position.y, 299.5f);
}

} // namespace
