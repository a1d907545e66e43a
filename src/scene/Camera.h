#pragma once

#include "math/Matrix4.h"
#include "math/Vector4.h"

#include <cstdint>

enum CameraMode : int32_t { CAMERA_EULER = 1, CAMERA_UVN = 2 };

// The viewer: position, orientation, view volume, viewport and the matrices
// built from them. Call BuildMatrices after every set-up or change of
// position or direction.
class Camera {
  public:
    int32_t state = 0;
    int32_t mode = 0;
    Vector4 position{0, 0, 0, 1};
    // Euler mode: x = pitch, y = heading, z = bank (radians); UVN mode: the
    // unit look direction.
    Vector4 direction{0, 0, 0, 1};
    Vector4 u{1, 0, 0, 1};
    Vector4 v{0, 1, 0, 1};
    Vector4 n{0, 0, 1, 1};
    Vector4 target{0, 0, 1, 1};
    float nearZ = 0;
    float farZ = 0;
    float viewDistance = 0;
    float fov = 0;
    float sinHalfFov = 0;
    float cosHalfFov = 0;
    float viewportWidth = 0;
    float viewportHeight = 0;
    float aspectRatio = 0;
    Matrix4 worldToCamera = Matrix4::Identity();
    Matrix4 cameraToPerspective = Matrix4::Identity();
    Matrix4 perspectiveToScreen = Matrix4::Identity();

    void SetEuler(const Vector4& position, float heading, float pitch, float bank, float nearZ,
                  float farZ, float fov, float viewportWidth, float viewportHeight,
                  float viewDistance);
    // An up vector parallel to the look direction (or of zero length) is
    // replaced by the world axis least aligned with the look direction, so
    // the camera always gets a usable frame.
    void SetUVN(const Vector4& position, const Vector4& target, const Vector4& up, float nearZ,
                float farZ, float fov, float viewportWidth, float viewportHeight,
                float viewDistance);

    void BuildWorldToCamera();
    void BuildPerspective();
    void BuildScreen();
    void BuildMatrices();

  private:
    void SetViewVolume(float nearZ, float farZ, float fov, float viewportWidth,
                       float viewportHeight, float viewDistance);
};
