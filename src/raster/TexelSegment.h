#pragma once

#include <cstdint>

// One stretch of a perspective-correct span: `count` pixels whose texel
// coordinates (16.16) and depth keys step linearly between two exact divides.
struct TexelSegment {
    int32_t count;
    int32_t u, du, v, dv;
    uint32_t key, dkey;
};
