/*
 * Builds a camera's orientation frame and view volume, then the three matrices the render list
 * uses. SetEuler and SetUVN store the position and orientation and share SetViewVolume, which also
 * derives the half-angle sine and cosine and the aspect ratio. BuildMatrices then turns these
 * stored fields into the world-to-camera, perspective and screen matrices, so it has to run after
 * the set-up calls.
 */
#include "scene/Camera.h"

#include "math/Scalar.h"

namespace {

// Below this squared length the cross product of up and look is treated as
// zero: the two were parallel.
constexpr float kParallelEpsilon = 1e-12f;

// World y is chosen unless the look direction is mostly vertical (|y| of 0.9 or more), in which
// case world z is chosen; for example, a look of (0,1,0) gives (0,0,1).
Vector4 FallbackUp(const Vector4& look) {
    if (Fabs(look.y) < 0.9f)
        return Vector4(0, 1, 0, 1);
    return Vector4(0, 0, 1, 1);
}

} // namespace

void Camera::SetViewVolume(float nearZ_, float farZ_, float fov_, float viewportWidth_,
                           float viewportHeight_, float viewDistance_) {
    nearZ = nearZ_;
    farZ = farZ_;
    viewDistance = viewDistance_;
    fov = fov_;
    sinHalfFov = Sin(fov * 0.5f);
    cosHalfFov = Cos(fov * 0.5f);
    viewportWidth = viewportWidth_;
    viewportHeight = viewportHeight_;
    aspectRatio = viewportWidth / viewportHeight;
}

void Camera::SetEuler(const Vector4& position_, float heading, float pitch, float bank,
                      float nearZ_, float farZ_, float fov_, float viewportWidth_,
                      float viewportHeight_, float viewDistance_) {
    state = 0;
    mode = CAMERA_EULER;
    position = position_;
    direction.y = heading;
    direction.x = pitch;
    direction.z = bank;
    SetViewVolume(nearZ_, farZ_, fov_, viewportWidth_, viewportHeight_, viewDistance_);
}

void Camera::SetUVN(const Vector4& position_, const Vector4& target_, const Vector4& up,
                    float nearZ_, float farZ_, float fov_, float viewportWidth_,
                    float viewportHeight_, float viewDistance_) {
    state = 0;
    mode = CAMERA_UVN;
    position = position_;
    direction = target_ - position;
    direction.Normalize();
    target = target_;
    n = direction;
    v = up;
    v.Normalize();
    u = Cross(v, n);
    // The negated comparison also treats a NaN length as parallel, so a degenerate up vector falls
    // back as well.
    if (!(u.LengthSquared() > kParallelEpsilon)) {
        v = FallbackUp(n);
        u = Cross(v, n);
        // The fallback up need not be perpendicular to n, so the cross product is normalised here.
        u.Normalize();
    }
    // v is rebuilt from n and u so that the three axes are mutually perpendicular.
    v = Cross(n, u);
    SetViewVolume(nearZ_, farZ_, fov_, viewportWidth_, viewportHeight_, viewDistance_);
}

void Camera::BuildWorldToCamera() {
    Matrix4 t = Matrix4::Translation(Vector3(-position.x, -position.y, -position.z));
    // mode is tested as bits; if both were set, the UVN product would replace the Euler one, since
    // it is written from t again.
    if (mode & CAMERA_EULER) {
        Multiply(t, Matrix4::RotationY(-direction.y), worldToCamera);
        Multiply(worldToCamera, Matrix4::RotationX(-direction.x), worldToCamera);
        Multiply(worldToCamera, Matrix4::RotationZ(-direction.z), worldToCamera);
    }
    if (mode & CAMERA_UVN) {
        // u, v and n are placed as the columns of the rotation.
        Matrix4 r(u.x, v.x, n.x, 0, u.y, v.y, n.y, 0, u.z, v.z, n.z, 0, 0, 0, 0, 1);
        Multiply(t, r, worldToCamera);
    }
}

void Camera::BuildPerspective() {
    float d = viewDistance;
    // This matches CameraToPerspective: x is scaled by d and y by d times the aspect ratio, and z
    // is carried through for the divide.
    cameraToPerspective = Matrix4(d, 0, 0, 0, 0, d * aspectRatio, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0);
}

void Camera::BuildScreen() {
    // This maps -1..1 onto pixel centres; for a width of 640, alpha is 319.5, so -1 goes to 0 and
    // 1 goes to 639. The y scale is negated, so +1 lands on row 0.
    float alpha = 0.5f * viewportWidth - 0.5f;
    float beta = 0.5f * viewportHeight - 0.5f;
    perspectiveToScreen = Matrix4(alpha, 0, 0, 0, 0, -beta, 0, 0, alpha, beta, 1, 0, 0, 0, 0, 1);
}

void Camera::BuildMatrices() {
    // None of the three reads another's matrix, only the stored fields.
    BuildWorldToCamera();
    BuildPerspective();
    BuildScreen();
}
