/*
 * Runs RenderList's camera stages on hand-built triangles with SampleCamera, which sits at world z
 * -4. RemoveBackfaces sets POLY_BACKFACE on polygons facing away or edge-on, spares two-sided ones
 * and never clears the bit. WorldToCamera moves the vertices and sets the depth key by the global
 * SortKeyMode. CameraToScreen projects to pixels and, without near clipping, marks polygons with a
 * corner at or behind the eye as clipped. Marked polygons pass untouched through these stages but
 * not through Transform.
 */
#include "SceneFixtures.h"
#include "render/RenderList.h"
#include "render/SortKeyMode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default normal along -z faces the camera. POLY_ACTIVE is set so that the stages work on the
// polygon.
RenderPolygon Triangle(Vector4 a, Vector4 b, Vector4 c, Vector4 normal = {0, 0, -1, 1}) {
    RenderPolygon p;
    p.state = POLY_ACTIVE;
    p.vertices[0].position = a;
    p.vertices[1].position = b;
    p.vertices[2].position = c;
    p.normal = normal;
    return p;
}

TEST(RenderListTransforms, BackFacesAreMarkedAndNeverCleared) {
    struct Case {
        Vector4 normal;
        uint32_t attr;
        bool marked;
    } cases[] = {
        {{0, 0, -1, 1}, 0, false},             // faces the camera at z = -4
        {{0, 0, 1, 1}, 0, true},               // faces away
        {{1, 0, 0, 1}, 0, true},               // edge-on: d = 0
        {{0, 0, 1, 1}, POLY_TWO_SIDED, false}, // never removed
    };
    Camera camera = SampleCamera();
    for (const Case& c : cases) {
        RenderList list;
        RenderPolygon p = Triangle({0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, c.normal);
        p.attr = c.attr;
        list.Add(p);
        list.RemoveBackfaces(camera);
        EXPECT_EQ((list.polygons[0].state & POLY_BACKFACE) != 0, c.marked) << c.normal.x;
        // A second pass marks the same and clears nothing.
        list.polygons[0].normal = Vector4(0, 0, -1, 1);
        list.RemoveBackfaces(camera);
        EXPECT_EQ((list.polygons[0].state & POLY_BACKFACE) != 0, c.marked);
    }
}

TEST(RenderListTransforms, DepthKeyFollowsSortKeyMode) {
    struct Case {
        int32_t mode;
        float z0, z1, z2, depth;
    } cases[] = {
        {SORT_KEY_SUM, 10, 20, 30, 60},
        {SORT_KEY_NEAREST, 20, 10, 30, 10},
        {SORT_KEY_NEAREST, 30, 20, 10, 10},
        {SORT_KEY_FARTHEST, 10, 30, 20, 30},
        {SORT_KEY_FARTHEST, 30, 10, 20, 30},
        {SORT_KEY_FARTHEST, 10, 20, 30, 30},
        {7, 10, 20, 30, -5}, // unknown mode: the key stays
    };
    Camera camera = SampleCamera(); // camera z = world z + 4
    for (const Case& c : cases) {
        SortKeyMode = c.mode;
        RenderList list;
        // World z is set 4 lower so that camera z comes out as z0, z1, z2. SUM gives 10 + 20 + 30
        // = 60, NEAREST the smallest, FARTHEST the largest.
        RenderPolygon p = Triangle({0, 0, c.z0 - 4, 1}, {1, 0, c.z1 - 4, 1}, {0, 1, c.z2 - 4, 1});
        p.depth = -5;
        list.Add(p);
        list.WorldToCamera(camera);
        EXPECT_FLOAT_EQ(list.polygons[0].depth, c.depth) << c.mode;
        EXPECT_FLOAT_EQ(list.polygons[0].vertices[1].position.z, c.z1);
    }
    // SortKeyMode is global, so it is put back to SUM for the tests that follow.
    SortKeyMode = SORT_KEY_SUM;
}

TEST(RenderListTransforms, SkippedPolygonsKeepTheirVertices) {
    Camera camera = SampleCamera();
    RenderList list;
    // The normal +z faces away, so the polygon is marked and neither transform moves it. z stays
    // at world 0 rather than camera 4.
    RenderPolygon p = Triangle({0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});
    list.Add(p);
    list.RemoveBackfaces(camera);
    list.WorldToCamera(camera);
    list.CameraToScreen(camera);
    EXPECT_EQ(list.polygons[0].vertices[1].position.x, 1.0f);
    EXPECT_EQ(list.polygons[0].vertices[1].position.z, 0.0f);
}

// With near clipping off, the projection's own guard is all that is left.
TEST(RenderListTransforms, WithoutNearClippingCornersAtOrBehindTheEyeDropThePolygon) {
    struct Case {
        float worldZ; // of vertex 2; the camera sits at -4
        bool clipped;
    } cases[] = {{0, false}, {-3.99f, false}, {-4, true}, {-5, true}, {NAN, true}};
    // Vertex 2's camera z is worldZ + 4. At 0.01 it still projects; 0, a negative value or NaN
    // marks the polygon clipped.
    Camera camera = SampleCamera();
    for (const Case& c : cases) {
        RenderList list;
        list.nearClipping = false;
        list.Add(Triangle({0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, c.worldZ, 1}));
        list.WorldToCamera(camera);
        list.CameraToScreen(camera);
        const RenderPolygon& p = list.polygons[0];
        EXPECT_EQ((p.state & POLY_CLIPPED) != 0, c.clipped) << c.worldZ;
        if (c.clipped)
            EXPECT_EQ(p.vertices[1].position.x, 1.0f); // left in camera space
        else
            EXPECT_TRUE(std::isfinite(p.vertices[2].position.y));
    }
}

TEST(RenderListTransforms, ProjectionMapsTheViewAxisToTheCentreAndEdgesToBorders) {
    Camera camera = SampleCamera();
    // At each depth the axis point lands on (399.5, 299.5), and x = +-z/3 lands on 799 and 0, so
    // x/z = 1/3 reaches the side borders. z is kept in the vertex.
    for (float z : {0.5f, 4.0f, 100.0f}) {
        RenderList list;
        // Camera-space points; the identity camera transform is skipped.
        list.Add(Triangle({0, 0, z, 1}, {z / 3, 0, z, 1}, {-z / 3, 0, z, 1}));
        list.CameraToScreen(camera);
        const Vertex* v = list.polygons[0].vertices;
        EXPECT_FLOAT_EQ(v[0].position.x, 399.5f);
        EXPECT_FLOAT_EQ(v[0].position.y, 299.5f);
        EXPECT_FLOAT_EQ(v[0].position.z, z);
        EXPECT_NEAR(v[1].position.x, 799.0f, 1e-3f);
        EXPECT_NEAR(v[2].position.x, 0.0f, 1e-3f);
    }
}

TEST(RenderListTransforms, TwoStepProjectionEqualsOneStep) {
    Camera camera = SampleCamera();
    RenderList one, two;
    // Off-axis points at three depths, so any difference between the one-step and two-step paths
    // would show.
    RenderPolygon p = Triangle({0.3f, -0.7f, 2, 1}, {1.5f, 2, 7, 1}, {-2, 0.1f, 3, 1});
    one.Add(p);
    two.Add(p);
    one.CameraToScreen(camera);
    two.CameraToPerspective(camera);
    two.PerspectiveToScreen(camera);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(one.polygons[0].vertices[k].position.x, two.polygons[0].vertices[k].position.x,
                    1e-3f);
        EXPECT_NEAR(one.polygons[0].vertices[k].position.y, two.polygons[0].vertices[k].position.y,
                    1e-3f);
    }
}

TEST(RenderListTransforms, TransformMovesEveryEntryWhateverItsFlags) {
    RenderList list;
    RenderPolygon p = Triangle({0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1});
    p.state |= POLY_BACKFACE | POLY_CLIPPED;
    list.Add(p);
    // Translating by 2 along z moves every z from 0 to 2 despite the BACKFACE and CLIPPED bits.
    list.Transform(Matrix4::Translation(Vector3(0, 0, 2)));
    for (const Vertex& v : list.polygons[0].vertices)
        EXPECT_EQ(v.position.z, 2.0f);
}

} // namespace
