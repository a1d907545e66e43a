#pragma once

#include "math/Vector3.h"
#include "math/Vector4.h"

#include <type_traits>

// Row-major 4x4 transform for row vectors: p' = p * M, translation in row 3.
struct Matrix4 {
    float m[4][4];

    Matrix4() = default;
    Matrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
            float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33);

    void Fill(float value);

    static Matrix4 Identity();
    static Matrix4 Translation(const Vector3& t);
    static Matrix4 RotationX(float theta);
    static Matrix4 RotationY(float theta);
    static Matrix4 RotationZ(float theta);
};

static_assert(sizeof(Matrix4) == 64 && std::is_trivially_copyable_v<Matrix4>);

// result = a * b; result may be a or b.
void Multiply(const Matrix4& a, const Matrix4& b, Matrix4& result);

inline Vector4 operator*(const Vector4& p, const Matrix4& M) {
    Vector4 r;
    for (int j = 0; j < 4; ++j)
        r[j] = p.x * M.m[0][j] + p.y * M.m[1][j] + p.z * M.m[2][j] + p.w * M.m[3][j];
    return r;
}

inline Vector4& Vector4::operator*=(const Matrix4& m) {
    return *this = *this * m;
}
