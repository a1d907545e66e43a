/*
 * Checks Camera's matrices by pushing points through them; points are row vectors, multiplied on
 * the left of a matrix. SetEuler or SetUVN records a position and an orientation, and
 * BuildMatrices then derives worldToCamera and, in UVN mode, the u, v and n axes. SampleCamera
 * supplies a ready camera whose view puts the world origin four units ahead. The screen test
 * follows a point from camera space to perspective and then to screen coordinates.
 */
#include "SceneFixtures.h"

#include <gtest/gtest.h>

namespace {

// Compares only x, y and z, within 1e-5; w is not checked.
void ExpectPoint(const Vector4& got, float x, float y, float z, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-5f) << what;
    EXPECT_NEAR(got.y, y, 1e-5f) << what;
    EXPECT_NEAR(got.z, z, 1e-5f) << what;
}

void ExpectSameMatrix(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-6f) << i << "," << j;
}

TEST(Camera, SampleCameraIsATranslationWithSquareHalfAngles) {
    Camera camera = SampleCamera();
    EXPECT_EQ(camera.mode, CAMERA_EULER);
    ExpectSameMatrix(camera.worldToCamera, Matrix4::Translation(Vector3(0, 0, 4)));
    ExpectPoint(Vector4(0, 0, 0, 1) * camera.worldToCamera, 0, 0, 4, "origin");
    // Equal sine and cosine mean a 45-degree half angle, which is a 90-degree field of view.
    EXPECT_NEAR(camera.sinHalfFov, 0.70710678f, 1e-6f);
    EXPECT_NEAR(camera.cosHalfFov, 0.70710678f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.aspectRatio, 4.0f / 3.0f);
}

TEST(Camera, EulerAnglesTurnTheView) {
    struct Case {
        const char* what;
        float heading, pitch;
        Vector4 world;
        float x, y, z;
    } cases[] = {
        {"heading left is ahead", kPi / 2, 0, Vector4(-1, 0, 0, 1), 0, 0, 1},
        {"heading right is behind", kPi / 2, 0, Vector4(1, 0, 0, 1), 0, 0, -1},
        {"pitch up is ahead", 0, kPi / 2, Vector4(0, 1, 0, 1), 0, 0, 1},
        {"no turn keeps axes", 0, 0, Vector4(1, 2, 3, 1), 1, 2, 3},
    };
    for (const Case& c : cases) {
        Camera camera;
        // Only heading and pitch vary; the camera stays at the origin, so a world point is turned
        // without being moved.
        camera.SetEuler(Vector4(0, 0, 0, 1), c.heading, c.pitch, 0, 1, 10, kPi / 2, 800, 600, 3);
        camera.BuildMatrices();
        ExpectPoint(c.world * camera.worldToCamera, c.x, c.y, c.z, c.what);
    }
}

TEST(Camera, UvnLookingAtTheOriginEqualsTheSampleEulerCamera) {
    Camera uvn;
    uvn.SetUVN(Vector4(0, 0, -4, 1), Vector4(0, 0, 0, 1), Vector4(0, 1, 0, 1), 1, 10, kPi / 2, 800,
               600, 3);
    uvn.BuildMatrices();
    EXPECT_EQ(uvn.mode, CAMERA_UVN);
    ExpectPoint(uvn.n, 0, 0, 1, "n");
    ExpectPoint(uvn.u, 1, 0, 0, "u");
    ExpectPoint(uvn.v, 0, 1, 0, "v");
    ExpectSameMatrix(uvn.worldToCamera, SampleCamera().worldToCamera);
}

TEST(Camera, UvnWithUpAlongTheLookFallsBackToAnOrthonormalFrame) {
    // An up vector along the look direction, the same reversed and scaled, or a zero vector gives
    // no usable cross product with n, yet u and v must still come out unit length and
    // perpendicular.
    const Vector4 ups[] = {Vector4(0, 1, 0, 1), Vector4(0, -3, 0, 1), Vector4(0, 0, 0, 1)};
    for (const Vector4& up : ups) {
        Camera camera;
        camera.SetUVN(Vector4(0, 0, 0, 1), Vector4(0, 5, 0, 1), up, 1, 10, kPi / 2, 800, 600, 3);
        camera.BuildMatrices();
        ExpectPoint(camera.n, 0, 1, 0, "n");
        EXPECT_NEAR(camera.u.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(camera.v.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(Dot(camera.u, camera.v), 0.0f, 1e-6f);
        EXPECT_NEAR(Dot(camera.u, camera.n), 0.0f, 1e-6f);
        // The target is straight ahead.
        ExpectPoint(Vector4(0, 5, 0, 1) * camera.worldToCamera, 0, 0, 5, "target");
    }
}

TEST(Camera, ScreenMatrixSpansTheViewport) {
    Camera camera = SampleCamera();
    // x spans 0 to 799 and y is flipped, so +1 maps to row 0 and -1 to row 599.
    ExpectPoint(Vector4(1, 1, 1, 1) * camera.perspectiveToScreen, 799, 0, 1, "top right");
    ExpectPoint(Vector4(-1, -1, 1, 1) * camera.perspectiveToScreen, 0, 599, 1, "bottom left");
    // For equal x and y, y/w comes out as 4/3 of x/w, the aspect ratio: 2.0 against 1.5.
    Vector4 p = Vector4(1, 1, 2, 1) * camera.cameraToPerspective;
    EXPECT_FLOAT_EQ(p.x / p.w, 1.5f);
    EXPECT_FLOAT_EQ(p.y / p.w, 2.0f);
}

} // namespace
