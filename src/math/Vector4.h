#pragma once

#include "math/Scalar.h"
#include "math/Vector3.h"

#include <type_traits>

struct Matrix4;

// A point or a direction; every point and normal the engine builds has w = 1.
struct Vector4 {
    float x, y, z, w;

    Vector4() = default;
    Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}

    explicit operator Vector3() const { return Vector3(x, y, z); }

    // Named fields, not an array, so each index picks its field: stepping a
    // pointer from x to the others is not defined behaviour. Indices past 3
    // give w rather than memory beyond the vector.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    float LengthSquared() const { return Square(x) + Square(y) + Square(z); }
    float Length() const { return Sqrt(LengthSquared()); }

    // Divides by length times w, so a point with w != 1 comes out scaled; w ends as 1.
    Vector4& Normalize() {
        float divisor = Length() * w;
        x /= divisor;
        y /= divisor;
        z /= divisor;
        w = 1.0f;
        return *this;
    }

    Vector4& operator+=(const Vector4& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    Vector4 operator-() const { return Vector4(-x, -y, -z, w); }
    Vector4& operator*=(const Matrix4& m); // defined with Matrix4
};

static_assert(sizeof(Vector4) == 16 && std::is_trivially_copyable_v<Vector4>);

inline Vector4 operator-(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, 1.0f);
}

// Translation by a world offset; the result is always a point.
inline Vector4 operator+(const Vector4& a, const Vector4& b) {
    return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, 1.0f);
}

inline float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector4 Cross(const Vector4& a, const Vector4& b) {
    return Vector4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0f);
}
