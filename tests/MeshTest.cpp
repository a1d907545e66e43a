/*
 * Tests the storage and geometry helpers of Mesh. Vertex and polygon capacity grows to the next
 * multiple of 64, keeps the stored records and refuses oversized requests. Polygons follow the
 * vertex list when it moves. Radii are measured from the local origin, and normals follow the
 * winding and are averaged at shared vertices. ResetFrameState clears only per-frame bits, and
 * Reset empties the mesh while keeping its storage.
 */
#include "SceneFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Mesh, GrowthGoesToTheNextMultipleOf64AndKeepsRecords) {
    Mesh mesh;
    EXPECT_EQ(mesh.vertexCapacity, 64);
    EXPECT_EQ(mesh.polygonCapacity, 64);
    for (int i = 0; i < 64; ++i)
        AddVertex(mesh, static_cast<float>(i), 0, 0);
    Vertex* before = mesh.localVertices;
    EXPECT_TRUE(mesh.ReserveVertices(64));
    // Reserving no more than the current capacity keeps the same block.
    EXPECT_EQ(mesh.localVertices, before);

    struct Case {
        int32_t n, capacity;
    } cases[] = {{65, 128}, {128, 128}, {129, 192}, {192, 192}};
    for (const Case& c : cases) {
        EXPECT_TRUE(mesh.ReserveVertices(c.n));
        EXPECT_TRUE(mesh.ReservePolygons(c.n));
        EXPECT_EQ(mesh.vertexCapacity, c.capacity) << c.n;
        EXPECT_EQ(mesh.polygonCapacity, c.capacity) << c.n;
    }
    // Reserving never changes the count of stored records.
    EXPECT_EQ(mesh.vertexCount, 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(mesh.localVertices[i].position.x, static_cast<float>(i));

    // Refused requests leave the capacity at its last value of 192.
    EXPECT_FALSE(mesh.ReserveVertices(INT32_MAX));
    EXPECT_FALSE(mesh.ReservePolygons(MESH_MAX_RECORDS + 1));
    EXPECT_EQ(mesh.vertexCapacity, 192);
}

TEST(Mesh, PolygonsFollowTheVertexListWhenItMoves) {
    Mesh mesh;
    AddVertex(mesh, 0, 0, 0);
    AddVertex(mesh, 1, 0, 0);
    AddVertex(mesh, 0, 1, 0);
    AddTriangle(mesh, 0, 1, 2);
    // 1000 is past the capacity of 64, so the list must move. The polygon's vertexList is updated
    // with it, so ComputeNormals still reads the right corners.
    mesh.ReserveVertices(1000);
    EXPECT_EQ(mesh.polygons[0].vertexList, mesh.localVertices);
    mesh.ComputeNormals();
    EXPECT_FLOAT_EQ(mesh.polygons[0].normal.z, 1.0f);
}

TEST(Mesh, RadiiAreMeasuredFromTheLocalOrigin) {
    struct Case {
        std::vector<Vector4> points;
        float maxRadius, avgRadius;
    } cases[] = {
        {{{-.5f, -.5f, -.5f, 1},
          {.5f, -.5f, -.5f, 1},
          {-.5f, .5f, -.5f, 1},
          {.5f, .5f, -.5f, 1},
          {-.5f, -.5f, .5f, 1},
          {.5f, -.5f, .5f, 1},
          {-.5f, .5f, .5f, 1},
          {.5f, .5f, .5f, 1}},
         std::sqrt(0.75f),
         std::sqrt(0.75f)},
        {{{1, 0, 0, 1}, {3, 0, 0, 1}}, 3.0f, std::sqrt(5.0f)},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        for (const Vector4& p : c.points)
            AddVertex(mesh, p.x, p.y, p.z);
        mesh.ComputeRadii();
        EXPECT_NEAR(mesh.maxRadius, c.maxRadius, 1e-6f);
        EXPECT_NEAR(mesh.avgRadius, c.avgRadius, 1e-6f);
    }
}

TEST(Mesh, NormalsFollowTheWindingAndAverageSharedFaces) {
    Mesh mesh;
    AddVertex(mesh, 0, 0, 0);
    AddVertex(mesh, 1, 0, 0);
    AddVertex(mesh, 0, 1, 0);
    AddVertex(mesh, 0, 0, 1);
    AddTriangle(mesh, 0, 1, 2); // normal +z
    AddTriangle(mesh, 0, 2, 1); // the same corners reversed: -z
    AddTriangle(mesh, 0, 2, 3); // normal +x
    mesh.ComputeNormals();
    EXPECT_FLOAT_EQ(mesh.polygons[0].normal.z, 1.0f);
    EXPECT_FLOAT_EQ(mesh.polygons[1].normal.z, -1.0f);
    EXPECT_FLOAT_EQ(mesh.polygons[2].normal.x, 1.0f);
    EXPECT_EQ(mesh.polygons[0].normal.w, 1.0f);
    // Vertex 3 is used only by the +x face; vertex 0 by +z, -z and +x.
    EXPECT_FLOAT_EQ(mesh.localVertices[3].normal.x, 1.0f);
    // At vertex 0 the +z and -z faces cancel, which leaves the +x normal.
    EXPECT_FLOAT_EQ(mesh.localVertices[0].normal.x, 1.0f);
    EXPECT_FLOAT_EQ(mesh.localVertices[0].normal.z, 0.0f);

    // A vertex shared by a +z and a +x face points half-way between them.
    mesh.polygonCount = 0;
    AddTriangle(mesh, 0, 1, 2);
    AddTriangle(mesh, 0, 2, 3);
    mesh.ComputeNormals();
    // The sum of (0,0,1) and (1,0,0) normalises to (sqrt(0.5), 0, sqrt(0.5)).
    EXPECT_NEAR(mesh.localVertices[0].normal.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(mesh.localVertices[0].normal.y, 0.0f, 1e-6f);
    EXPECT_NEAR(mesh.localVertices[0].normal.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(mesh.localVertices[0].normal.w, 1.0f);
}

TEST(Mesh, ResetFrameStateClearsOnlyTheFrameBits) {
    Mesh mesh;
    AddVertex(mesh, 0, 0, 0);
    MeshPolygon& p = AddTriangle(mesh, 0, 0, 0, POLY_TWO_SIDED | 0x40);
    p.state |= POLY_CLIPPED | POLY_BACKFACE;
    mesh.state |= MESH_CULLED;
    mesh.ResetFrameState();
    // MESH_CULLED is cleared, and the state ends as exactly MESH_ACTIVE | MESH_VISIBLE.
    EXPECT_EQ(mesh.state, MESH_ACTIVE | MESH_VISIBLE);
    EXPECT_EQ(p.state, POLY_ACTIVE);
    // The attribute, including the bit 0x40 that no name covers, is left untouched.
    EXPECT_EQ(p.attr, POLY_TWO_SIDED | 0x40u);
}

TEST(Mesh, ResetEmptiesButKeepsStorage) {
    Mesh mesh;
    AddVertex(mesh, 1, 2, 3);
    mesh.ReserveVertices(100);
    mesh.name = "cube";
    mesh.worldPos = Vector4(5, 5, 5, 1);
    mesh.materialCount = 3;
    mesh.Reset();
    EXPECT_EQ(mesh.vertexCount, 0);
    // ReserveVertices(100) had rounded the capacity up to 128, and Reset keeps it.
    EXPECT_EQ(mesh.vertexCapacity, 128);
    EXPECT_EQ(mesh.state, 0u);
    EXPECT_EQ(mesh.materialCount, 0);
    EXPECT_TRUE(mesh.name.IsEmpty());
    EXPECT_EQ(mesh.worldPos.x, 0.0f);
    // worldPos returns to the origin with w set to 1.
    EXPECT_EQ(mesh.worldPos.w, 1.0f);
}

} // namespace
