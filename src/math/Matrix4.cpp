/*
 * Builds the fixed transforms and multiplies matrices, all laid out for row vectors, so each row
 * is the image of one axis. Angles are in radians, passed to Sin and Cos.
 */
#include "math/Matrix4.h"

#include "math/Scalar.h"

Matrix4::Matrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                 float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                 float m32, float m33)
    : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

void Matrix4::Fill(float value) {
    for (auto& row : m)
        for (float& e : row)
            e = value;
}

Matrix4 Matrix4::Identity() {
    return Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

Matrix4 Matrix4::Translation(const Vector3& t) {
    return Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1);
}

// With theta = π/2, c is about 0 and s is 1, so the point (0, 1, 0) times this matrix becomes (0,
// 0, -1).
Matrix4 Matrix4::RotationX(float theta) {
    float c = Cos(theta), s = Sin(theta);
    return Matrix4(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
}

Matrix4 Matrix4::RotationY(float theta) {
    float c = Cos(theta), s = Sin(theta);
    return Matrix4(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
}

Matrix4 Matrix4::RotationZ(float theta) {
    float c = Cos(theta), s = Sin(theta);
    return Matrix4(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

void Multiply(const Matrix4& a, const Matrix4& b, Matrix4& result) {
    // Sums into a temporary and assigns only at the end, so result may alias a or b without any
    // half-written entry being read.
    Matrix4 t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            t.m[i][j] = sum;
        }
    result = t;
}
