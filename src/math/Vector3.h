#pragma once

#include <type_traits>

struct Vector3 {
    float x, y, z;

    Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // Constant-initialised (constexpr constructor), so other process-wide
    // objects may read it while they are being constructed.
    static const Vector3 Zero;
};

static_assert(sizeof(Vector3) == 12 && std::is_trivially_copyable_v<Vector3>);
