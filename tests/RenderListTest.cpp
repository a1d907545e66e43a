/*
 * Covers RenderList storage. It starts with 64 slots and grows in steps of 64. order[i] keeps
 * pointing at polygons[i] across growth, and Reset empties the list without shrinking it.
 * InsertMesh copies only the unclipped, front-facing polygons of an active, visible, unculled
 * mesh, taking their vertices from the mesh's transformed list so that each record owns its copy.
 * InsertPolygon uses the polygon's own model-space vertices instead.
 */
#include "render/RenderList.h"
#include "SceneFixtures.h"

#include <gtest/gtest.h>

namespace {

// The first vertex's x is the tag, so copies can be traced after growth moves them.
RenderPolygon Tagged(float tag) {
    RenderPolygon record;
    record.vertices[0].position.x = tag;
    return record;
}

TEST(RenderList, GrowsBy64AndKeepsOrderPointersOnItsSlots) {
    RenderList list;
    EXPECT_EQ(list.capacity, 64);
    for (int i = 0; i < 64; ++i)
        list.Add(Tagged(static_cast<float>(i)));
    EXPECT_EQ(list.capacity, 64);
    // Adding a record of the list itself while it grows copies it safely.
    list.Add(list.polygons[3]);
    EXPECT_EQ(list.count, 65);
    EXPECT_EQ(list.capacity, 128);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(list.polygons[i].vertices[0].position.x, static_cast<float>(i));
    // Slot 64 holds tag 3, so the source record was read intact while the array grew.
    EXPECT_EQ(list.polygons[64].vertices[0].position.x, 3.0f);
    // The loop runs to capacity, not count, so the unused slots past 65 must also point at their
    // own polygons.
    for (int i = 0; i < list.capacity; ++i)
        EXPECT_EQ(list.order[i], &list.polygons[i]);

    // 35 more records bring count to 100, still within 128. Reset then clears count but keeps the
    // grown capacity.
    for (int i = 0; i < 35; ++i)
        list.Add(Tagged(0));
    list.Reset();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 128);
}

TEST(RenderList, InsertingAMeshGrowsOnceToAMultipleOf64) {
    Mesh mesh;
    for (int i = 0; i < 3; ++i)
        AddVertex(mesh, static_cast<float>(i), 0, 0);
    for (int i = 0; i < 1000; ++i)
        AddTriangle(mesh, 0, 1, 2);
    mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    RenderList list;
    list.Add(Tagged(7));
    list.InsertMesh(mesh);
    EXPECT_EQ(list.count, 1001);
    // The 1 + 1000 records round up to 1024 = 16 x 64.
    EXPECT_EQ(list.capacity, 1024);
    EXPECT_EQ(list.polygons[0].vertices[0].position.x, 7.0f);
    EXPECT_EQ(list.polygons[1000].vertices[2].position.x, 2.0f);
    for (int i = 0; i < list.capacity; ++i)
        EXPECT_EQ(list.order[i], &list.polygons[i]);
}

// Two triangles sharing vertex 0, one clipped and one back-facing polygon.
struct Model : Mesh {
    Model() {
        for (int i = 0; i < 4; ++i)
            AddVertex(*this, static_cast<float>(i), 0, 0);
        AddTriangle(*this, 0, 1, 2);
        // AddTriangle returns the new polygon, so flags are set on it in place.
        AddTriangle(*this, 0, 2, 1).state |= POLY_CLIPPED;
        AddTriangle(*this, 1, 2, 3).state |= POLY_BACKFACE;
        AddTriangle(*this, 0, 3, 2, POLY_TWO_SIDED);
        LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    }
};

// Of Model's four triangles only the first and the two-sided last are live, hence 2. Dropping
// either mesh flag, or adding MESH_CULLED, inserts none.
TEST(RenderList, InsertMeshCopiesOnlyLiveUnculledActivePolygons) {
    struct Case {
        uint32_t state;
        int32_t inserted;
    } cases[] = {
        {MESH_ACTIVE | MESH_VISIBLE, 2},
        {MESH_ACTIVE, 0},
        {MESH_VISIBLE, 0},
        {MESH_ACTIVE | MESH_VISIBLE | MESH_CULLED, 0},
    };
    for (const Case& c : cases) {
        Model mesh;
        mesh.state = c.state;
        RenderList list;
        list.InsertMesh(mesh);
        EXPECT_EQ(list.count, c.inserted) << c.state;
    }
}

TEST(RenderList, InsertedRecordsOwnTheirVertexCopies) {
    Model mesh;
    mesh.worldPos = Vector4(10, 0, 0, 1);
    mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    RenderList list;
    list.InsertMesh(mesh);
    ASSERT_EQ(list.count, 2);
    // Insertion order is kept and vertices come from the world-space list.
    EXPECT_EQ(list.polygons[0].vertices[2].position.x, 12.0f);
    EXPECT_EQ(list.polygons[1].attr, POLY_TWO_SIDED);
    EXPECT_EQ(list.polygons[1].vertices[1].position.x, 13.0f);
    EXPECT_EQ(list.polygons[1].material, &mesh.materials[0]);
    // Record 0 is changed while record 1 and the mesh still read 10, so records hold copies, not
    // shared vertices.
    list.polygons[0].vertices[0].position.x = -1;
    EXPECT_EQ(list.polygons[1].vertices[0].position.x, 10.0f);
    EXPECT_EQ(mesh.transVertices[0].position.x, 10.0f);

    // A single polygon takes its model-space vertices from its own list.
    list.InsertPolygon(mesh.polygons[0]);
    list.InsertPolygon(mesh.polygons[1]);
    EXPECT_EQ(list.count, 3);
    // x 2 without the offset of 10 shows local coordinates. Polygon 1 is clipped, so count rises
    // by only one.
    EXPECT_EQ(list.polygons[2].vertices[2].position.x, 2.0f);
}

} // namespace
