/*
 * Tests the per-frame stages of Mesh against cameras from SceneFixtures. These cover sphere
 * culling, the LocalToWorld and Transform modes, back-face marking, projection in one or two
 * steps, and clipping of corners at the eye. Sphere and Squares build small meshes with the
 * AddVertex and AddTriangle helpers. The projection tests run the stages in pipeline order:
 * LocalToWorld, WorldToCamera, then either CameraToScreen or CameraToPerspective followed by
 * PerspectiveToScreen.
 */
#include "SceneFixtures.h"

#include <gtest/gtest.h>

namespace {

// A one-vertex mesh of radius 1, placed in the world and loaded.
struct Sphere : Mesh {
    // A single vertex at (1,0,0) gives ComputeRadii a radius of 1. The triangle 0,0,0 only gives
    // the mesh a polygon.
    explicit Sphere(Vector4 at) {
        AddVertex(*this, 1, 0, 0);
        AddTriangle(*this, 0, 0, 0);
        ComputeRadii();
        worldPos = at;
    }
};

TEST(MeshStages, CullingKeepsSpheresThatTouchTheViewVolume) {
    struct Case {
        float fov;
        Vector4 world;
        bool visible;
    } cases[] = {
        {kPi / 2, {0, 0, 0, 1}, true},      // cz = 4
        {kPi / 2, {0, 0, -6, 1}, false},    // behind the camera
        {kPi / 2, {0, 0, -4.5f, 1}, false}, // cz + r = 0.5 < near
        {kPi / 2, {0, 0, -3, 1}, true},     // cz + r = 2
        {kPi / 2, {0, 0, 8, 1}, false},     // cz - r = 11 > far
        {kPi / 2, {0, 0, 7, 1}, true},      // cz - r = 10 is not beyond far
        {kPi / 2, {10, 0, 0, 1}, false},    // 10 > 4 + 1.414
        {kPi / 2, {5, 0, 0, 1}, true},      // 5 <= 5.414
        {kPi / 2, {-10, 0, 0, 1}, false},
        {kPi / 2, {0, 10, 0, 1}, false},
        {kPi / 2, {0, -5, 0, 1}, true},
        {kPi / 3, {4, 0, 0, 1}, false}, // camera (4, 0, 4): 3.46 > 3
        {kPi / 3, {0, 4, 0, 1}, false},
        {kPi / 3, {3, 0, 0, 1}, true}, // 2.60 <= 3
    };
    // A fresh camera and sphere per case stop a MESH_CULLED bit from an earlier case carrying
    // over.
    for (const Case& c : cases) {
        Camera camera = SampleCamera(c.fov);
        Sphere mesh(c.world);
        EXPECT_EQ(mesh.Cull(camera), c.visible)
            << c.world.x << "," << c.world.y << "," << c.world.z << " fov " << c.fov;
        // The return value of Cull and the MESH_CULLED bit must agree in both directions.
        EXPECT_EQ((mesh.state & MESH_CULLED) != 0, !c.visible);
    }
}

TEST(MeshStages, StagesLeaveAMeshThatIsNotLiveAlone) {
    Camera camera = SampleCamera();
    Sphere mesh(Vector4(100, 0, 0, 1));
    // MESH_ACTIVE without MESH_VISIBLE does not count as live for these stages.
    mesh.state = MESH_ACTIVE;
    EXPECT_FALSE(mesh.Cull(camera));
    // Cull returns false here without setting MESH_CULLED, so the state is unchanged.
    EXPECT_EQ(mesh.state, MESH_ACTIVE);
    mesh.transVertices[0].position = Vector4(9, 9, 9, 1);
    mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    // The value 9 written by hand survives, which shows that LocalToWorld skipped this mesh.
    EXPECT_EQ(mesh.transVertices[0].position.x, 9.0f);
}

TEST(MeshStages, LocalToWorldModes) {
    Sphere mesh(Vector4(1, 2, 3, 1));
    mesh.localVertices[0].texCoord = TexCoord(0.25f, 0.75f);
    mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    // The local x of 1 plus the world x of 1 gives 2, and the local z of 0 plus 3 gives 3. The
    // texture coordinate is copied across as well.
    EXPECT_EQ(mesh.transVertices[0].position.x, 2.0f);
    EXPECT_EQ(mesh.transVertices[0].position.z, 3.0f);
    EXPECT_EQ(mesh.transVertices[0].texCoord.v, 0.75f);
    mesh.LocalToWorld(TRANSFORM_TRANS_ONLY);
    // TRANS_ONLY adds worldPos to the transformed list again, so x goes from 2 to 3 and y from 2
    // to 4.
    EXPECT_EQ(mesh.transVertices[0].position.x, 3.0f);
    EXPECT_EQ(mesh.transVertices[0].position.y, 4.0f);
    // Neither LOCAL_ONLY nor the unknown values 0 and 7 touch the transformed list in
    // LocalToWorld.
    for (int32_t mode : {int32_t(TRANSFORM_LOCAL_ONLY), 0, 7}) {
        mesh.LocalToWorld(mode);
        EXPECT_EQ(mesh.transVertices[0].position.x, 3.0f) << mode;
    }
}

TEST(MeshStages, LocalRotationsAccumulateEvenWhenTheMeshIsNotLoaded) {
    Sphere once(Vector4(0, 0, 0, 1)), twice(Vector4(0, 0, 0, 1));
    // With state cleared, Transform still applies, unlike Cull and LocalToWorld.
    twice.state = 0;
    once.Transform(Matrix4::RotationY(0.1f), TRANSFORM_LOCAL_ONLY);
    twice.Transform(Matrix4::RotationY(0.05f), TRANSFORM_LOCAL_ONLY);
    twice.Transform(Matrix4::RotationY(0.05f), TRANSFORM_LOCAL_ONLY);
    // Two rotations of 0.05 about y must match one rotation of 0.1 within 1e-6. This shows that
    // each call rotates the already rotated local positions.
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(once.localVertices[0].position[j], twice.localVertices[0].position[j], 1e-6f);
    // A non-zero z confirms that the rotation moved (1,0,0) off the x axis.
    EXPECT_NE(twice.localVertices[0].position.z, 0.0f);

    // Mode 1 writes the transformed list only; an unknown mode does nothing.
    Sphere mesh(Vector4(0, 0, 0, 1));
    mesh.Transform(Matrix4::Translation(Vector3(0, 5, 0)), TRANSFORM_LOCAL_TO_TRANS);
    EXPECT_EQ(mesh.localVertices[0].position.y, 0.0f);
    EXPECT_EQ(mesh.transVertices[0].position.y, 5.0f);
    mesh.Transform(Matrix4::Translation(Vector3(0, 5, 0)), TRANSFORM_TRANS_ONLY);
    // The second translation applies to the transformed list again: 5 + 5 = 10.
    EXPECT_EQ(mesh.transVertices[0].position.y, 10.0f);
    mesh.Transform(Matrix4::Translation(Vector3(0, 5, 0)), 9);
    EXPECT_EQ(mesh.transVertices[0].position.y, 10.0f);
}

// A unit square at z = 0 facing -z (towards the sample camera) and a copy
// of it facing +z.
struct Squares : Mesh {
    Squares() {
        AddVertex(*this, -1, -1, 0);
        AddVertex(*this, 1, -1, 0);
        AddVertex(*this, 1, 1, 0);
        AddVertex(*this, -1, 1, 0);
        // Corners 0, 2 and 1 give edges (2,2,0) and (2,0,0), whose cross product z is -4, so this
        // face points -z.
        AddTriangle(*this, 0, 2, 1);
        AddTriangle(*this, 0, 1, 2);
        // This face has the same winding as polygon 1 and faces away from the camera, but it
        // carries POLY_TWO_SIDED.
        AddTriangle(*this, 0, 1, 2, POLY_TWO_SIDED);
        ComputeNormals();
    }
};

TEST(MeshStages, ObjectBackFacesAreMarkedUnlessTwoSided) {
    Squares mesh;
    mesh.RemoveBackfaces(SampleCamera());
    EXPECT_EQ(mesh.polygons[0].state, POLY_ACTIVE);
    EXPECT_EQ(mesh.polygons[1].state, POLY_ACTIVE | POLY_BACKFACE);
    // The two-sided polygon is not marked, although it faces the same way as polygon 1.
    EXPECT_EQ(mesh.polygons[2].state, POLY_ACTIVE);
}

TEST(MeshStages, ProjectionInOneStepEqualsTwoSteps) {
    Camera camera = SampleCamera();
    Squares one, two;
    for (Squares* m : {&one, &two}) {
        m->LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
        m->WorldToCamera(camera);
    }
    // The square lies at z = 0 and becomes z = 4 in camera space, the depth that the screen
    // numbers below assume.
    EXPECT_EQ(one.transVertices[2].position.z, 4.0f);
    one.CameraToScreen(camera);
    two.CameraToPerspective(camera);
    two.PerspectiveToScreen(camera);
    // Both routes must give the same screen positions within 1e-3.
    for (int i = 0; i < one.vertexCount; ++i) {
        EXPECT_NEAR(one.transVertices[i].position.x, two.transVertices[i].position.x, 1e-3f);
        EXPECT_NEAR(one.transVertices[i].position.y, two.transVertices[i].position.y, 1e-3f);
    }
    // (1, 1) at z = 4 with view distance 3: 0.75 of the half-width right, 1 of the height up.
    EXPECT_NEAR(one.transVertices[2].position.x, 399.5f + 399.5f * 0.75f, 1e-3f);
    // Screen y grows downwards, so a point a full half-height up lands on row 0.
    EXPECT_NEAR(one.transVertices[2].position.y, 299.5f - 299.5f * 1.0f, 1e-3f);
}

TEST(MeshStages, CornersBehindTheEyeClipTheirPolygonAndAreNotProjected) {
    Camera camera;
    camera.SetEuler(Vector4(0, 0, 0, 1), 0, 0, 0, 1, 10, kPi / 2, 800, 600, 3);
    // BuildMatrices runs after SetEuler, before the stages below use the camera.
    camera.BuildMatrices();
    // The camera sits at the origin, so every corner is at depth 0 in camera space.
    Squares mesh; // every corner at z = 0
    mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    mesh.WorldToCamera(camera);
    mesh.CameraToScreen(camera);
    for (int i = 0; i < mesh.polygonCount; ++i)
        EXPECT_TRUE(mesh.polygons[i].state & POLY_CLIPPED);
    // Vertex 1 keeps its camera-space x of 1 because clipped corners are not projected.
    EXPECT_EQ(mesh.transVertices[1].position.x, 1.0f);
}

} // namespace
