/*
 * A mesh corner: position, normal (w defaulting to 1) and texture coordinate.
 */
#pragma once

#include "math/TexCoord.h"
#include "math/Vector4.h"

#include <type_traits>

struct Vertex {
    Vector4 position{0, 0, 0, 1};
    Vector4 normal{0, 0, 0, 1};
    TexCoord texCoord{0, 0};
};

static_assert(std::is_trivially_copyable_v<Vertex>);
